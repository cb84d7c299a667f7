import { useState } from 'preact/hooks';
import type { AgentApi, UpdateCheck } from '../lib/agentApi';
import { browserTimers } from '../lib/timers';
import { waitForVersion } from '../lib/updateWait';
import './UpdateSection.css';

type Phase =
  | { step: 'idle' }
  | { step: 'checking' }
  | { step: 'checked'; result: UpdateCheck }
  | { step: 'running'; version: string }
  | { step: 'done'; version: string }
  | { step: 'failed'; error: string };

/** Check, read the notes, install, and wait for the new agent to come back. */
export function UpdateSection({ api, connected }: { api: AgentApi; connected: boolean }) {
  const [phase, setPhase] = useState<Phase>({ step: 'idle' });

  async function check() {
    setPhase({ step: 'checking' });
    setPhase({ step: 'checked', result: await api.checkUpdate() });
  }

  async function run(latest: string) {
    const started = await api.runUpdate();
    if (!started.ok) {
      setPhase({ step: 'failed', error: started.error });
      return;
    }
    const version = started.version || latest;
    setPhase({ step: 'running', version });
    const arrived = await waitForVersion(async () => (await api.status())?.version ?? null, version, browserTimers);
    setPhase(
      arrived
        ? { step: 'done', version }
        : { step: 'failed', error: '새 버전의 에이전트가 아직 응답하지 않습니다. 잠시 후 다시 확인해 주세요.' },
    );
  }

  const busy = phase.step === 'checking' || phase.step === 'running';
  return (
    <section class="update" aria-live="polite">
      <div class="setting-row">
        <span class="setting-text">업데이트</span>
        <button type="button" class="button" disabled={!connected || busy} onClick={check}>
          {phase.step === 'checking' ? '확인 중…' : '업데이트 확인'}
        </button>
      </div>
      {phase.step === 'checked' && phase.result.rolledBack && (
        <p class="error-text">
          지난 업데이트(버전 {phase.result.rolledBack})가 제대로 시작되지 않아 이전 버전으로 되돌렸습니다.
        </p>
      )}
      {phase.step === 'checked' && phase.result.kind === 'failed' && <p class="error-text">{phase.result.error}</p>}
      {phase.step === 'checked' && phase.result.kind === 'info' && !phase.result.available && (
        <p class="muted">최신 버전을 사용하고 있습니다 ({phase.result.current || phase.result.latest}).</p>
      )}
      {phase.step === 'checked' && phase.result.kind === 'info' && phase.result.available && (
        <div class="update-offer">
          <p>
            새 버전 <strong>{phase.result.latest}</strong>이 있습니다. (현재 {phase.result.current})
          </p>
          {phase.result.notes && <pre class="update-notes">{phase.result.notes}</pre>}
          <button type="button" class="button primary" onClick={() => run((phase.result as { latest: string }).latest)}>
            지금 업데이트
          </button>
        </div>
      )}
      {phase.step === 'running' && (
        <p class="muted">업데이트를 설치하는 중입니다. 에이전트가 다시 시작되면 알려 드릴게요…</p>
      )}
      {phase.step === 'done' && <p class="ok-text">버전 {phase.version}(으)로 업데이트했습니다.</p>}
      {phase.step === 'failed' && <p class="error-text">{phase.error}</p>}
    </section>
  );
}
