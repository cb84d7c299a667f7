import { useEffect, useRef, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import {
  formatMbps,
  phaseAt,
  runSpeedTest,
  SPEEDTEST_LIMIT_MS,
  type SpeedOutcome,
  type SpeedResult,
  type SpeedTestRun,
} from '../../lib/speedtest';
import { formatMonthDayTime } from '../../lib/format';
import { browserTimers } from '../../lib/timers';
import { ArrowDownIcon, ArrowUpIcon, GaugeIcon } from '../../ui/icons';
import { defineWidget, type WidgetProps } from '../types';
// The progress bar is a meter drawn here, not the Meter component.
import '../../ui/Meter.css';
import './speedtest.css';

interface SpeedSettings {
  last: (SpeedResult & { at: number }) | null;
}

const MESSAGES: Record<Exclude<SpeedOutcome['kind'], 'done'>, string> = {
  busy: '다른 측정이 진행 중입니다. 끝난 뒤에 다시 해 보세요.',
  timeout: '90초 안에 끝나지 않아 기다리기를 멈췄습니다.',
  failed: '',
};

function Figure({
  label,
  value,
  unit,
  icon,
}: {
  label: string;
  value: string;
  unit: string;
  icon?: preact.ComponentChildren;
}) {
  return (
    <div class="speed-figure">
      <span class="sys-label">
        {icon}
        {label}
      </span>
      <span class="speed-value">
        {value}
        <small> {unit}</small>
      </span>
    </div>
  );
}

function SpeedView({ settings, setSettings }: WidgetProps<SpeedSettings>) {
  const { http } = useServices();
  const [running, setRunning] = useState<{ run: SpeedTestRun; started: number } | null>(null);
  const [elapsed, setElapsed] = useState(0);
  const [problem, setProblem] = useState('');
  const current = useRef(settings);
  current.current = settings;

  useEffect(() => {
    if (!running) return;
    const timer = setInterval(() => setElapsed(Date.now() - running.started), 250);
    return () => clearInterval(timer);
  }, [running]);
  useEffect(() => () => running?.run.cancel(), [running]);

  const start = async () => {
    setProblem('');
    setElapsed(0);
    const run = runSpeedTest(
      (signal) => http.request('/v1/speedtest', { timeoutMs: SPEEDTEST_LIMIT_MS + 5000, signal }),
      browserTimers,
    );
    setRunning({ run, started: Date.now() });
    const outcome = await run.result;
    setRunning(null);
    if (outcome.kind === 'done') setSettings({ ...current.current, last: { ...outcome.result, at: Date.now() } });
    else setProblem(outcome.kind === 'failed' ? outcome.message : MESSAGES[outcome.kind]);
  };

  const last = settings.last;
  // The agent reports nothing until it is done: the bar eases towards the end over a typical run.
  const progress = 100 * (1 - Math.exp(-elapsed / 25000));
  return (
    <div class="speedtest" data-testid="speedtest" data-state={running ? 'running' : 'idle'}>
      <div class={`speed-figures${running ? ' loading' : ''}`}>
        <Figure
          label="다운로드"
          icon={<ArrowDownIcon size={12} />}
          value={last ? formatMbps(last.down) : '—'}
          unit="Mbps"
        />
        <Figure label="업로드" icon={<ArrowUpIcon size={12} />} value={last ? formatMbps(last.up) : '—'} unit="Mbps" />
        <Figure label="지연" value={last ? String(last.ping) : '—'} unit="ms" />
      </div>
      {running ? (
        <div class="speed-progress" role="status">
          <div
            class="meter"
            role="progressbar"
            aria-label="측정 진행"
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={Math.round(progress)}
          >
            <div class="meter-fill speed-fill" style={{ width: `${progress}%` }} />
          </div>
          <span class="muted small">
            {phaseAt(elapsed)}… {Math.floor(elapsed / 1000)}초
          </span>
        </div>
      ) : (
        <div class="speed-actions">
          <span class="muted small">
            {last ? `${formatMonthDayTime(new Date(last.at))} 측정` : '아직 측정하지 않았습니다'}
          </span>
          <button type="button" class="button primary" onClick={start}>
            {last ? '다시 측정' : '측정 시작'}
          </button>
        </div>
      )}
      {problem && (
        <p class="error-text" role="alert" data-testid="speedtest-problem">
          {problem}
        </p>
      )}
    </div>
  );
}

function readLast(raw: unknown): SpeedSettings['last'] {
  if (typeof raw !== 'object' || raw === null) return null;
  const { down, up, ping, at } = raw as Record<string, unknown>;
  const ok = [down, up, ping, at].every((v) => typeof v === 'number' && Number.isFinite(v) && v >= 0);
  return ok ? { down: down as number, up: up as number, ping: ping as number, at: at as number } : null;
}

export const speedtestWidget = defineWidget<SpeedSettings>({
  id: 'speedtest',
  title: '인터넷 속도',
  Icon: GaugeIcon,
  defaultVisible: false,
  readSettings: (raw) => ({ last: readLast(raw.last) }),
  View: SpeedView,
});
