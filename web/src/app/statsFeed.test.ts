import { describe, expect, it } from 'vitest';
import type { Snapshot } from '../lib/snapshot';
import type { StatsSource } from '../lib/statsLink';
import { createStatsFeed } from './statsFeed';

const sample = (rx: number) =>
  ({ networks: [{ name: 'eth0', totalReceived: rx, totalTransmitted: 0 }] }) as unknown as Snapshot;

describe('stats feed', () => {
  it('derives rates from new samples only, and starts over between demo and agent', () => {
    const feed = createStatsFeed({ source: null, snapshot: null, at: 0, port: null, refused: null });
    const lastAgent = sample(1100);
    const steps: [StatsSource, Snapshot, number][] = [
      ['demo', sample(1000), 0],
      ['demo', sample(4000), 1000],
      ['agent', sample(100), 2000],
      ['agent', lastAgent, 3000],
      // The link keeps showing the very same snapshot while it reconnects.
      ['reconnecting', lastAgent, 3000],
      ['agent', sample(3100), 4000],
    ];
    const counts = steps.map(([source, snapshot, at]) => {
      feed.accept({ source, snapshot, at, port: null, refused: null });
      return feed.get().rates.map((r) => r.rx);
    });
    expect(counts).toEqual([[], [3000], [], [1000], [1000], [1000, 2000]]);
  });
});
