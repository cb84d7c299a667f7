import { isLiveComputer, type StatsState } from '../lib/statsLink';
import { createThroughputTracker, type Rate } from '../lib/throughput';
import { createObservable } from './observable';

export interface StatsView {
  state: StatsState;
  rates: readonly Rate[];
  /** The port an agent was last found on, kept while it is away: the browser keeps the pictures it gave. */
  lastPort: number | null;
}

/** Longest network history any widget may ask for: two minutes at the agent's pace. */
export const RATE_HISTORY = 80;

/** Adds the network throughput history to every new statistics state. */
export function createStatsFeed(initial: StatsState) {
  const tracker = createThroughputTracker(RATE_HISTORY);
  const observable = createObservable<StatsView>({ state: initial, rates: [], lastPort: initial.port });
  return {
    get: observable.get,
    subscribe: observable.subscribe,
    accept(state: StatsState) {
      const previous = observable.get().state;
      let rates = tracker.points();
      if (state.snapshot && state.snapshot !== previous.snapshot) {
        const stream = isLiveComputer(state.source) ? 'live' : 'demo';
        rates = tracker.push(state.snapshot.networks, state.at, stream);
      }
      observable.set({ state, rates, lastPort: state.port ?? observable.get().lastPort });
    },
  };
}

export type StatsFeed = ReturnType<typeof createStatsFeed>;
