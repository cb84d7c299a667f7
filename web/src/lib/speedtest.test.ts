import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AgentAnswer } from './agentHttp';
import { formatMbps, readSpeedTest, runSpeedTest } from './speedtest';
import { browserTimers } from './timers';

describe('speed test', () => {
  it.each([
    [
      'a result',
      { status: 200, body: { down: 93.5, ping: 28, up: 40.0 } },
      { kind: 'done', result: { down: 93.5, up: 40, ping: 28 } },
    ],
    ['another test running', { status: 429, body: { busy: true } }, { kind: 'busy' }],
    [
      'a failed test',
      { status: 502, body: { error: 'speedtest' } },
      { kind: 'failed', message: '속도 측정 서버에 연결하지 못했습니다.' },
    ],
    [
      'a half answer',
      { status: 200, body: { down: 1 } },
      { kind: 'failed', message: '속도 측정 서버에 연결하지 못했습니다.' },
    ],
    ['no agent', null, { kind: 'failed', message: '에이전트가 응답하지 않습니다.' }],
  ])('reads %s', (_name, answer, expected) => {
    expect(readSpeedTest(answer)).toEqual(expected);
  });

  it.each([
    [93.46, '93.5'],
    [5, '5.0'],
    [512.4, '512'],
  ])('writes %d Mbit/s as %s', (value, text) => {
    expect(formatMbps(value)).toBe(text);
  });

  describe('a run', () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    it('gives up after the limit and aborts the request', async () => {
      let signal: AbortSignal | null = null;
      const run = runSpeedTest((s) => ((signal = s), new Promise<AgentAnswer | null>(() => {})), browserTimers, 90000);
      let outcome: unknown = null;
      void run.result.then((o) => (outcome = o));
      await vi.advanceTimersByTimeAsync(89999);
      expect(outcome).toBeNull();
      await vi.advanceTimersByTimeAsync(1);
      expect(outcome).toEqual({ kind: 'timeout' });
      expect(signal!.aborted).toBe(true);
    });

    it('reports the answer that comes in time and ignores the clock after it', async () => {
      let answer: (a: AgentAnswer) => void = () => {};
      const run = runSpeedTest(() => new Promise((done) => (answer = done)), browserTimers, 90000);
      await vi.advanceTimersByTimeAsync(30000);
      answer({ status: 200, body: { down: 10, ping: 5, up: 2 } });
      await vi.advanceTimersByTimeAsync(90000);
      expect(await run.result).toEqual({ kind: 'done', result: { down: 10, up: 2, ping: 5 } });
    });
  });
});
