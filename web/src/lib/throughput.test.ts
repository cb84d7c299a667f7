import { describe, expect, it } from 'vitest';
import { createThroughputTracker, rateBetween } from './throughput';

const net = (name: string, rx: number, tx: number) => ({ name, totalReceived: rx, totalTransmitted: tx });

describe('rateBetween', () => {
  it.each([
    [
      'one interface over two seconds',
      [net('eth0', 1000, 500)],
      [net('eth0', 5000, 1500)],
      2000,
      { rx: 2000, tx: 500 },
    ],
    [
      'the sum over interfaces',
      [net('eth0', 0, 0), net('wlan0', 0, 0)],
      [net('eth0', 300, 30), net('wlan0', 700, 70)],
      1000,
      { rx: 1000, tx: 100 },
    ],
    [
      'a new interface adds no spike',
      [net('eth0', 0, 0)],
      [net('eth0', 100, 10), net('vpn', 9e9, 9e9)],
      1000,
      { rx: 100, tx: 10 },
    ],
    [
      'a vanished interface adds nothing',
      [net('eth0', 0, 0), net('usb', 50, 50)],
      [net('eth0', 100, 10)],
      1000,
      { rx: 100, tx: 10 },
    ],
    [
      'a counter that went back counts nothing',
      [net('eth0', 5000, 100)],
      [net('eth0', 10, 200)],
      1000,
      { rx: 0, tx: 100 },
    ],
    [
      'repeated names are matched in order',
      [net('x', 0, 0), net('x', 100, 0)],
      [net('x', 10, 0), net('x', 130, 0)],
      1000,
      { rx: 40, tx: 0 },
    ],
  ])('%s', (_name, before, after, elapsed, expected) => {
    expect(rateBetween({ at: 0, networks: before }, { at: elapsed, networks: after })).toEqual(expected);
  });

  it.each([0, -1500])('has no rate when %s ms passed', (elapsed) => {
    expect(rateBetween({ at: 1000, networks: [] }, { at: 1000 + elapsed, networks: [] })).toBeNull();
  });
});

describe('throughput tracker', () => {
  it('keeps the newest points up to its capacity', () => {
    const tracker = createThroughputTracker(3);
    for (let i = 0; i <= 5; i++) tracker.push([net('eth0', i * 1000, 0)], i * 1000, 'agent');
    expect(tracker.points()).toEqual([
      { rx: 1000, tx: 0 },
      { rx: 1000, tx: 0 },
      { rx: 1000, tx: 0 },
    ]);
  });

  it('starts over when the figures switch between demo and agent', () => {
    const tracker = createThroughputTracker(10);
    tracker.push([net('Ethernet', 9e10, 0)], 0, 'demo');
    tracker.push([net('Ethernet', 9e10 + 3000, 0)], 1000, 'demo');
    expect(tracker.points()).toHaveLength(1);
    expect(tracker.push([net('eth0', 100, 0)], 2000, 'agent')).toEqual([]);
    expect(tracker.push([net('eth0', 600, 0)], 3000, 'agent')).toEqual([{ rx: 500, tx: 0 }]);
  });

  it('ignores the same sample seen twice', () => {
    const tracker = createThroughputTracker(10);
    const sample = [net('eth0', 100, 0)];
    tracker.push(sample, 1000, 'agent');
    tracker.push(sample, 1000, 'agent');
    expect(tracker.points()).toEqual([]);
  });
});
