import { useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentPort, usePoll } from '../../app/usePoll';
import {
  CLEAN_TARGETS,
  cleanRunPath,
  deletesFiles,
  readCleanRun,
  readScan,
  readTargets,
  runSummary,
  type CleanScan,
  type CleanTarget,
} from '../../lib/cleanup';
import { formatBytes } from '../../lib/format';
import { ConfirmBar } from '../../ui/ConfirmBar';
import { BroomIcon } from '../../ui/icons';
import { defineWidget, type WidgetProps } from '../types';

interface CleanupSettings {
  targets: CleanTarget[];
}

const SCAN_MS = 10000;

type Step = { kind: 'idle' } | { kind: 'asking' } | { kind: 'running' } | { kind: 'done'; lines: string[] } | { kind: 'failed' };

function Figure({ label, value, testid }: { label: string; value: number | undefined; testid: string }) {
  return (
    <div class="clean-figure">
      <span class="sys-label">{label}</span>
      <span class="clean-value" data-testid={testid}>
        {value === undefined ? '—' : formatBytes(value)}
      </span>
    </div>
  );
}

function CleanupView({ settings, setSettings }: WidgetProps<CleanupSettings>) {
  const { http } = useServices();
  const port = useAgentPort();
  const [scan, setScan] = useState<CleanScan | null>(null);
  const [step, setStep] = useState<Step>({ kind: 'idle' });
  const targets = settings.targets;

  const rescan = usePoll(
    async () => {
      if (port === null) return;
      const next = readScan(await http.get('/v1/clean/scan'));
      if (next) setScan(next);
    },
    SCAN_MS,
    [http, port],
  );

  const choose = (id: CleanTarget, on: boolean) =>
    setSettings({ targets: CLEAN_TARGETS.map((t) => t.id).filter((t) => (t === id ? on : targets.includes(t))) });

  const run = async () => {
    const path = cleanRunPath(targets);
    if (!path) return;
    setStep({ kind: 'running' });
    const result = readCleanRun(await http.post(path));
    setStep(result ? { kind: 'done', lines: runSummary(result, targets) } : { kind: 'failed' });
    rescan();
  };

  const busy = step.kind === 'running';
  return (
    <div class="cleanup" data-testid="cleanup-widget" data-state={step.kind}>
      <div class="clean-figures">
        <Figure label="임시 파일" value={scan?.temp} testid="clean-temp" />
        <Figure label="휴지통" value={scan?.recycle} testid="clean-recycle" />
      </div>
      <fieldset class="clean-targets" disabled={busy}>
        <legend class="sys-label">정리할 항목</legend>
        {CLEAN_TARGETS.map((t) => (
          <label class="clean-target">
            <input type="checkbox" value={t.id} checked={targets.includes(t.id)} onChange={(e) => choose(t.id, e.currentTarget.checked)} />
            <span>
              {t.label}
              <small class="muted"> · {t.hint}</small>
            </span>
          </label>
        ))}
      </fieldset>
      <div class="clean-actions">
        <button
          type="button"
          class="button primary"
          disabled={busy || targets.length === 0}
          onClick={() => (deletesFiles(targets) ? setStep({ kind: 'asking' }) : void run())}
        >
          {busy ? '정리하는 중…' : '정리하기'}
        </button>
        {targets.length === 0 && <span class="muted small">정리할 항목을 하나 이상 고르세요.</span>}
      </div>
      {step.kind === 'asking' && (
        <ConfirmBar
          testid="clean-confirm"
          question="선택한 항목을 정리할까요? 지운 파일은 되돌릴 수 없습니다."
          confirmLabel="정리"
          onConfirm={() => void run()}
          onCancel={() => setStep({ kind: 'idle' })}
        />
      )}
      <div class="status-line" role="status" data-testid="clean-result">
        {step.kind === 'done' && step.lines.map((line) => <p class="ok-text small">{line}</p>)}
        {step.kind === 'failed' && <p class="error-text small">정리하지 못했습니다. 에이전트가 응답하지 않습니다.</p>}
      </div>
    </div>
  );
}

export const cleanupWidget = defineWidget<CleanupSettings>({
  id: 'cleanup',
  title: 'PC 정리',
  Icon: BroomIcon,
  defaultVisible: false,
  needsLiveComputer: true,
  readSettings: (raw) => ({ targets: readTargets(raw.targets) }),
  View: CleanupView,
});
