import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { browserTimers } from './timers';
import { waitForVersion } from './updateWait';

describe('waiting for the updated agent', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('asks every two seconds and succeeds when the new version answers', async () => {
    const answers = [null, '0.1.1', '0.1.2'];
    const asked: number[] = [];
    const start = Date.now();
    const done = waitForVersion(
      async () => {
        asked.push(Date.now() - start);
        return answers.shift() ?? null;
      },
      '0.1.2',
      browserTimers,
    );
    await vi.advanceTimersByTimeAsync(6000);
    await expect(done).resolves.toBe(true);
    expect(asked).toEqual([2000, 4000, 6000]);
  });

  it('gives up after 45 seconds', async () => {
    const read = vi.fn(async () => '0.1.1');
    const done = waitForVersion(read, '0.1.2', browserTimers);
    await vi.advanceTimersByTimeAsync(46_000);
    await expect(done).resolves.toBe(false);
    expect(read).toHaveBeenCalledTimes(22);
  });
});
