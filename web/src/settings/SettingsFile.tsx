import { useState } from 'preact/hooks';
import type { SettingsStore } from '../app/settingsStore';
import type { SettingsDoc } from '../lib/settingsDoc';
import { exportFileName, exportText, readImport } from '../lib/settingsFile';
import { ConfirmBar } from '../ui/ConfirmBar';
import { WIDGET_DEFAULTS } from '../widgets/registry';
import './SettingsFile.css';

type Step =
  | { kind: 'idle' }
  | { kind: 'asking'; doc: SettingsDoc; name: string; unknownWidgets: number }
  | { kind: 'done'; text: string; ok: boolean };

function download(text: string, name: string) {
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const link = Object.assign(document.createElement('a'), { href: url, download: name });
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/**
 * Saving the settings to a file and taking them back from one. A file is
 * checked whole before anything changes, and replacing the settings is asked first.
 */
export function SettingsFile({ doc, store }: { doc: SettingsDoc; store: SettingsStore }) {
  const [step, setStep] = useState<Step>({ kind: 'idle' });

  const save = () => {
    const now = new Date();
    download(exportText(doc, now), exportFileName(now));
    setStep({ kind: 'done', text: '설정을 파일로 저장했습니다.', ok: true });
  };

  const pick = async (input: HTMLInputElement) => {
    const file = input.files?.[0];
    input.value = '';
    if (!file) return;
    const read = readImport(await file.text(), WIDGET_DEFAULTS);
    setStep(
      read.ok
        ? { kind: 'asking', doc: read.doc, name: file.name, unknownWidgets: read.unknownWidgets }
        : { kind: 'done', text: `가져오지 않았습니다 · ${read.reason}. 설정은 그대로입니다.`, ok: false },
    );
  };

  const question = (s: Extract<Step, { kind: 'asking' }>) =>
    `지금 설정을 ‘${s.name}’의 설정으로 바꿀까요? 지금 설정은 사라집니다.${s.unknownWidgets > 0 ? ` 이 페이지에 없는 위젯 ${s.unknownWidgets}개는 빠집니다.` : ''}`;

  return (
    <section class="settings-file" aria-labelledby="settings-file-title">
      <h3 id="settings-file-title" class="setting-heading">
        설정 파일
      </h3>
      <div class="setting-row">
        <span class="setting-text">
          <span>내보내기와 가져오기</span>
          <small>위젯, 바로가기, 메모, 할 일과 API 키까지 모든 설정이 담기니 파일을 잘 보관하세요</small>
        </span>
        <span class="file-actions">
          <button type="button" class="button" onClick={save}>
            내보내기
          </button>
          <label class="button">
            가져오기
            <input
              type="file"
              accept="application/json,.json"
              class="visually-hidden"
              data-testid="import-file"
              onChange={(e) => void pick(e.currentTarget)}
            />
          </label>
        </span>
      </div>
      {step.kind === 'asking' && (
        <ConfirmBar
          testid="import-confirm"
          question={question(step)}
          confirmLabel="바꾸기"
          onConfirm={() => {
            store.update(() => step.doc);
            setStep({ kind: 'done', text: '설정을 가져왔습니다.', ok: true });
          }}
          onCancel={() => setStep({ kind: 'idle' })}
        />
      )}
      <p
        class={`status-line small ${step.kind === 'done' && !step.ok ? 'error-text' : 'ok-text'}`}
        role="status"
        data-testid="settings-file-said"
      >
        {step.kind === 'done' ? step.text : ''}
      </p>
    </section>
  );
}
