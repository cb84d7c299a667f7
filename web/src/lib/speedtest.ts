import { isRecord, type AgentAnswer } from './agentHttp';
import type { Timers } from './timers';

export interface SpeedResult {
  down: number;
  up: number;
  ping: number;
}

export type SpeedOutcome =
  { kind: 'done'; result: SpeedResult } | { kind: 'busy' } | { kind: 'failed'; message: string } | { kind: 'timeout' };

/** A test moves about 52 MB; past this the page stops waiting (the agent may still finish). */
export const SPEEDTEST_LIMIT_MS = 90000;

function speed(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : null;
}

export function readSpeedTest(answer: AgentAnswer | null): SpeedOutcome {
  if (!answer) return { kind: 'failed', message: '에이전트가 응답하지 않습니다.' };
  if (answer.status === 429) return { kind: 'busy' };
  const body = answer.body;
  if (answer.status === 200 && isRecord(body)) {
    const down = speed(body.down);
    const up = speed(body.up);
    const ping = speed(body.ping);
    if (down !== null && up !== null && ping !== null) return { kind: 'done', result: { down, up, ping } };
  }
  return { kind: 'failed', message: '속도 측정 서버에 연결하지 못했습니다.' };
}

/** The phase a running test is most likely in, judged by how long it has run. */
export function phaseAt(elapsedMs: number): string {
  if (elapsedMs < 2000) return '지연 시간 재는 중';
  if (elapsedMs < 20000) return '다운로드 재는 중';
  return '업로드 재는 중';
}

export interface SpeedTestRun {
  result: Promise<SpeedOutcome>;
  cancel(): void;
}

/**
 * Starts one test and gives up after the limit. `send` gets a signal that is
 * aborted on time-out or cancel; a late answer after that is ignored.
 */
export function runSpeedTest(
  send: (signal: AbortSignal) => Promise<AgentAnswer | null>,
  timers: Timers,
  limitMs = SPEEDTEST_LIMIT_MS,
): SpeedTestRun {
  const controller = new AbortController();
  let finish: (outcome: SpeedOutcome) => void = () => {};
  const result = new Promise<SpeedOutcome>((resolve) => {
    let settled = false;
    finish = (outcome) => {
      if (settled) return;
      settled = true;
      timers.clearTimeout(timer);
      controller.abort();
      resolve(outcome);
    };
    const timer = timers.setTimeout(() => finish({ kind: 'timeout' }), limitMs);
    send(controller.signal).then(
      (answer) => finish(readSpeedTest(answer)),
      () => finish({ kind: 'failed', message: '측정하지 못했습니다.' }),
    );
  });
  return { result, cancel: () => finish({ kind: 'failed', message: '측정을 멈췄습니다.' }) };
}

export function formatMbps(value: number): string {
  return value >= 100 ? value.toFixed(0) : value.toFixed(1);
}
