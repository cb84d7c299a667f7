import type { Timers } from './timers';

/** Whether the page is on screen, and news when that changes. */
export interface Visibility {
  isVisible(): boolean;
  onChange(listener: () => void): () => void;
}

export interface PollerOptions {
  timers: Timers;
  visibility: Visibility;
  everyMs: number;
  load: () => Promise<void> | void;
}

export interface Poller {
  start(): void;
  stop(): void;
  /** Loads now (a user asked), and starts the interval over. */
  refresh(): void;
}

/**
 * Runs a load now and then every interval, but only while the page is visible:
 * a tick that finds the page hidden is remembered and made up for as soon as
 * the page is shown again, so a tab left in the background sends nothing.
 * Loads never overlap; a tick during a slow load is dropped.
 */
export function createPoller({ timers, visibility, everyMs, load }: PollerOptions): Poller {
  let timer: unknown = null;
  let running = false;
  let missed = false;
  let busy = false;
  let unsubscribe: (() => void) | null = null;

  function schedule() {
    if (timer !== null) timers.clearTimeout(timer);
    timer = timers.setTimeout(tick, everyMs);
  }

  async function run() {
    if (busy) return;
    busy = true;
    try {
      await load();
    } catch {
      // a failed load shows as stale data; the next tick tries again
    } finally {
      busy = false;
    }
  }

  function tick() {
    timer = null;
    if (!running) return;
    if (visibility.isVisible()) void run();
    else missed = true;
    schedule();
  }

  return {
    start() {
      if (running) return;
      running = true;
      unsubscribe = visibility.onChange(() => {
        if (running && missed && visibility.isVisible()) {
          missed = false;
          void run();
          schedule();
        }
      });
      if (visibility.isVisible()) void run();
      else missed = true;
      schedule();
    },
    stop() {
      running = false;
      if (timer !== null) timers.clearTimeout(timer);
      timer = null;
      unsubscribe?.();
      unsubscribe = null;
    },
    refresh() {
      if (!running) return;
      missed = false;
      void run();
      schedule();
    },
  };
}
