import { useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentData } from '../../app/useAgentData';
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
import { outcomeOf } from '../../lib/failure';
import { formatBytes } from '../../lib/format';
import { ConfirmBar } from '../../ui/ConfirmBar';
import { BroomIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { defineWidget, type WidgetProps } from '../types';
import { useRovingFocus } from '../../ui/rovingFocus';
import './cleanup.css';

interface CleanupSettings {
  targets: CleanTarget[];
}

const SCAN_MS = 10000;

type Step =
  | { kind: 'idle' }
  | { kind: 'asking' }
  | { kind: 'running' }
  | { kind: 'done'; lines: string[] }
  | { kind: 'failed'; reason: string };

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
  const targetKeys = useRovingFocus<HTMLFieldSetElement>('.clean-target');
  const { http } = useServices();
  const scanned = useAgentData<CleanScan>(
    'clean-scan',
    async () => outcomeOf(await http.get('/v1/clean/scan'), readScan),
    SCAN_MS,
  );
  const scan = scanned.data;
  const [step, setStep] = useState<Step>({ kind: 'idle' });
  const targets = settings.targets;
  const rescan = scanned.retry;

  const choose = (id: CleanTarget, on: boolean) =>
    setSettings({ targets: CLEAN_TARGETS.map((t) => t.id).filter((t) => (t === id ? on : targets.includes(t))) });

  const run = async () => {
    const path = cleanRunPath(targets);
    if (!path) return;
    setStep({ kind: 'running' });
    const result = outcomeOf(await http.post(path), readCleanRun);
    setStep(
      result.ok ? { kind: 'done', lines: runSummary(result.data, targets) } : { kind: 'failed', reason: result.reason },
    );
    rescan();
  };

  const busy = step.kind === 'running';
  return (
    <div class="cleanup" data-testid="cleanup-widget" data-state={step.kind}>
      <div class="clean-figures">
        <Figure label="임시 파일" value={scan?.temp} testid="clean-temp" />
        <Figure label="휴지통" value={scan?.recycle} testid="clean-recycle" />
      </div>
      {scan === null ? (
        scanned.failure && <LoadPlaceholder state={scanned} what="정리할 크기" />
      ) : (
        <StaleNote state={scanned} />
      )}
      <fieldset class="clean-targets" disabled={busy} {...targetKeys}>
        <legend class="sys-label">정리할 항목</legend>
        {CLEAN_TARGETS.map((t) => (
          <label class="clean-target">
            <input
              type="checkbox"
              value={t.id}
              checked={targets.includes(t.id)}
              onChange={(e) => choose(t.id, e.currentTarget.checked)}
            />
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
        {step.kind === 'failed' && <p class="error-text small">정리하지 못했습니다 · {step.reason}</p>}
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
