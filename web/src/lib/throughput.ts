import type { NetworkCounter } from './snapshot';

/** Bytes per second in each direction. */
export interface Rate {
  rx: number;
  tx: number;
}

interface CounterSample {
  at: number;
  networks: NetworkCounter[];
}

/** Interface names are not guaranteed unique, so the n-th repeat gets its own key. */
function keyed(networks: NetworkCounter[]): Map<string, NetworkCounter> {
  const seen = new Map<string, number>();
  const byKey = new Map<string, NetworkCounter>();
  for (const net of networks) {
    const n = seen.get(net.name) ?? 0;
    seen.set(net.name, n + 1);
    byKey.set(`${net.name}\u0000${n}`, net);
  }
  return byKey;
}

/**
 * Throughput between two samples of the cumulative counters: the summed growth of
 * every interface present in both, over the elapsed time. An interface that came
 * or went, or whose counter went backwards (driver reset, agent restarted on a
 * re-numbered adapter), contributes nothing rather than a spike or a negative rate.
 */
export function rateBetween(prev: CounterSample, next: CounterSample): Rate | null {
  const seconds = (next.at - prev.at) / 1000;
  if (!(seconds > 0)) return null;
  const before = keyed(prev.networks);
  let rx = 0;
  let tx = 0;
  for (const [key, now] of keyed(next.networks)) {
    const then = before.get(key);
    if (!then) continue;
    const drx = now.totalReceived - then.totalReceived;
    const dtx = now.totalTransmitted - then.totalTransmitted;
    if (drx >= 0) rx += drx;
    if (dtx >= 0) tx += dtx;
  }
  return { rx: rx / seconds, tx: tx / seconds };
}

/**
 * Keeps the recent throughput history. Samples from different streams (demo
 * figures versus a real agent) never mix: a change of stream starts over.
 */
export function createThroughputTracker(capacity: number) {
  let last: CounterSample | null = null;
  let stream: string | null = null;
  let points: Rate[] = [];

  return {
    push(networks: NetworkCounter[], at: number, streamName: string): readonly Rate[] {
      if (streamName !== stream) {
        stream = streamName;
        last = null;
        points = [];
      }
      const sample = { at, networks };
      const rate = last ? rateBetween(last, sample) : null;
      if (rate) points = [...points, rate].slice(-capacity);
      if (!last || at > last.at) last = sample;
      return points;
    },
    points: (): readonly Rate[] => points,
  };
}
