import { useState } from 'preact/hooks';
import { pictureRevision } from '../app/background';
import { useServices } from '../app/services';
import { PICTURE_TYPES, pictureProblem, readStored } from '../lib/picture';

/** A large picture over a slow disk may take a while to be written. */
const SEND_TIMEOUT_MS = 60000;

type Said = { text: string; ok: boolean } | null;

/**
 * The user's own picture for the background: chosen from their files, kept by the agent in its
 * data folder (so every browser on this computer shows it), and removed again.
 */
export function PictureChooser() {
  const { http } = useServices();
  const [said, setSaid] = useState<Said>(null);
  const [busy, setBusy] = useState(false);

  const send = async (bytes: Blob, done: string) => {
    setBusy(true);
    setSaid({ text: '보내는 중…', ok: true });
    const answer = await http.request('/v1/background', { method: 'POST', bytes, timeoutMs: SEND_TIMEOUT_MS });
    setBusy(false);
    const stored = readStored(answer?.body ?? null);
    if (stored) pictureRevision.set(pictureRevision.get() + 1);
    setSaid(
      stored
        ? { text: done, ok: true }
        : stored === false
          ? { text: '에이전트가 이 파일을 사진으로 받지 않았습니다. 배경은 그대로입니다.', ok: false }
          : { text: '에이전트에 연결되지 않아 보내지 못했습니다.', ok: false },
    );
  };

  const pick = (input: HTMLInputElement) => {
    const file = input.files?.[0];
    input.value = '';
    if (!file) return;
    const problem = pictureProblem(file);
    if (problem) setSaid({ text: problem, ok: false });
    else void send(file, '사진을 배경으로 두었습니다.');
  };

  return (
    <div class="picture-chooser">
      <div class="setting-row">
        <span class="setting-text">
          <span>내 사진</span>
          <small>PNG, JPEG, WebP · 16MB까지. 에이전트가 이 컴퓨터에 보관합니다.</small>
        </span>
        <span class="file-actions">
          <label class="button">
            사진 고르기
            <input
              type="file"
              accept={PICTURE_TYPES.join(',')}
              class="visually-hidden"
              data-testid="picture-file"
              disabled={busy}
              onChange={(e) => pick(e.currentTarget)}
            />
          </label>
          <button
            type="button"
            class="button"
            disabled={busy}
            onClick={() => void send(new Blob([]), '사진을 지웠습니다.')}
          >
            지우기
          </button>
        </span>
      </div>
      <p
        class={`status-line small ${said && !said.ok ? 'error-text' : 'ok-text'}`}
        role="status"
        data-testid="picture-said"
      >
        {said?.text ?? ''}
      </p>
    </div>
  );
}
