import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPoller } from './poller';
import { browserTimers } from './timers';

function setup(visible = true) {
  const timers = { ...browserTimers, advance: (ms: number) => vi.advanceTimersByTimeAsync(ms) };
  let shown = visible;
  const listeners = new Set<() => void>();
  const loads: number[] = [];
  const poller = createPoller({
    timers,
    everyMs: 1000,
    visibility: { isVisible: () => shown, onChange: (l) => (listeners.add(l), () => listeners.delete(l)) },
    load: () => void loads.push(timers.now()),
  });
  const show = (on: boolean) => {
    shown = on;
    for (const l of listeners) l();
  };
  return { timers, poller, loads, show };
}

describe('poller', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(0);
  });
  afterEach(() => vi.useRealTimers());

  it('loads at once and then on every interval while visible', async () => {
    const t = setup();
    t.poller.start();
    await t.timers.advance(3500);
    expect(t.loads).toEqual([0, 1000, 2000, 3000]);
  });

  it('sends nothing while hidden and makes up for it once when shown again', async () => {
    const t = setup(false);
    t.poller.start();
    await t.timers.advance(5000);
    expect(t.loads).toEqual([]);
    t.show(true);
    await vi.advanceTimersByTimeAsync(0);
    t.show(true);
    expect(t.loads).toEqual([5000]);
    await t.timers.advance(1000);
    expect(t.loads).toEqual([5000, 6000]);
  });

  it('starts the interval over on a refresh and stops for good', async () => {
    const t = setup();
    t.poller.start();
    await t.timers.advance(700);
    t.poller.refresh();
    await t.timers.advance(999);
    expect(t.loads).toEqual([0, 700]);
    await t.timers.advance(1);
    t.poller.stop();
    await t.timers.advance(5000);
    t.show(true);
    expect(t.loads).toEqual([0, 700, 1700]);
  });
});
