import type { Refusal } from './agentRefusal';
import { DISCOVERY, type AgentReach } from './ports';
import { parseSnapshot, type Snapshot } from './snapshot';
import type { Timers } from './timers';

/**
 * Where the figures on screen come from. "agent" and "tauri" are a live local
 * computer; "reconnecting" is the last agent figure kept while we look for the
 * agent again; "demo" is made up by the page.
 */
export type StatsSource = 'agent' | 'tauri' | 'reconnecting' | 'demo';

export interface StatsState {
  source: StatsSource | null;
  snapshot: Snapshot | null;
  /** When the snapshot arrived (timer clock), for rates between samples. */
  at: number;
  /** Port of the open statistics socket; every agent request goes there. */
  port: number | null;
  /** Why the agent on the page's port will not serve it, when it said so. */
  refused: Refusal | null;
}

export const NO_STATS: StatsState = { source: null, snapshot: null, at: 0, port: null, refused: null };

/** The part of a browser WebSocket the link uses. */
export interface SocketLike {
  onmessage: ((event: { data: unknown }) => void) | null;
  onerror: (() => void) | null;
  onclose: (() => void) | null;
  close(): void;
}

export interface StatsLinkOptions {
  openSocket: (url: string) => SocketLike;
  timers: Timers;
  makeDemo: () => Snapshot;
  isVisible: () => boolean;
  onChange: (state: StatsState) => void;
  /** Where to look; the usual three ports unless the page came from an agent. */
  reach?: Pick<AgentReach, 'ports' | 'statsUrl'>;
  /** Asks the agent on a port that gave no figures why; left out, the page does not ask. */
  whyRefused?: (port: number) => Promise<Refusal | null>;
}

export interface StatsLink {
  start(): void;
  stop(): void;
  /** Looks at once if a search is waiting, and waits the shortest time again after it. */
  searchNow(): void;
  state(): StatsState;
}

export const DEMO_AFTER_MS = 3000;
export const DEMO_REFRESH_MS = 1500;
export const RETRY_ALL_FAILED_MS = 5000;
/** Each round that finds nobody doubles the wait, up to this; every failed try costs a console line. */
export const RETRY_MAX_MS = 60000;
export const RECONNECT_AFTER_CLOSE_MS = 3000;

export function isLiveComputer(source: StatsSource | null): boolean {
  return source === 'agent' || source === 'tauri';
}

/**
 * Finds the agent by opening its statistics socket on each candidate port in
 * turn, and keeps something sensible on screen whatever happens to it. A port
 * counts as the agent's once its first figures arrive: a socket that is closed
 * without a word was refused (another user's agent, a page it does not serve)
 * and is no agent to send requests or settings to.
 */
export function createStatsLink(options: StatsLinkOptions): StatsLink {
  const { openSocket, timers, makeDemo, isVisible, onChange, whyRefused } = options;
  const { ports, statsUrl } = options.reach ?? DISCOVERY;

  let state: StatsState = NO_STATS;
  let socket: SocketLike | null = null;
  let everLive = false;
  let lastAgentSnapshot: Snapshot | null = null;
  let searchTimer: unknown = null;
  let demoStartTimer: unknown = null;
  let demoTimer: unknown = null;
  let running = false;
  let failedRounds = 0;
  let questions = 0;

  function publish(patch: Partial<StatsState>): void {
    state = { ...state, ...patch };
    onChange(state);
  }

  function searchLater(ms: number): void {
    searchTimer = timers.setTimeout(() => {
      searchTimer = null;
      tryPort(0);
    }, ms);
  }

  function tryPort(index: number): void {
    if (!running) return;
    const port = ports[index];
    let ws: SocketLike;
    try {
      ws = openSocket(statsUrl(port));
    } catch {
      failed(index);
      return;
    }
    socket = ws;
    let live = false;
    let ended = false;

    ws.onmessage = (event) => {
      if (ended || !running) return;
      const snapshot = parseSnapshot(event.data);
      if (!snapshot) return;
      if (!live) {
        live = true;
        everLive = true;
        failedRounds = 0;
        questions++;
        stopDemo();
      }
      lastAgentSnapshot = snapshot;
      publish({ source: 'agent', snapshot, at: timers.now(), port, refused: null });
    };
    // Browsers report a failed or broken socket as "error" then "close";
    // whichever comes first ends this attempt, the other is ignored.
    const end = () => {
      if (ended) return;
      ended = true;
      socket = null;
      try {
        ws.close();
      } catch {
        // already closed
      }
      if (!running) return;
      if (live) lost();
      else {
        failed(index);
        askWhy(port);
      }
    };
    ws.onerror = end;
    ws.onclose = end;
  }

  function failed(index: number): void {
    if (index + 1 < ports.length) tryPort(index + 1);
    else searchLater(Math.min(RETRY_MAX_MS, RETRY_ALL_FAILED_MS * 2 ** failedRounds++));
  }

  /** An answer that comes after the agent turned up, or after a newer question, is out of date. */
  function askWhy(port: number): void {
    if (!whyRefused) return;
    const asked = ++questions;
    void whyRefused(port).then((refused) => {
      if (running && asked === questions && refused !== state.refused) publish({ refused });
    });
  }

  function lost(): void {
    if (lastAgentSnapshot) publish({ source: 'reconnecting', snapshot: lastAgentSnapshot, port: null });
    else {
      publish({ port: null });
      startDemo();
    }
    searchLater(RECONNECT_AFTER_CLOSE_MS);
  }

  function startDemo(): void {
    if (demoTimer !== null) return;
    publish({ source: 'demo', snapshot: makeDemo(), at: timers.now() });
    const refresh = () => {
      if (isVisible()) publish({ source: 'demo', snapshot: makeDemo(), at: timers.now() });
      demoTimer = timers.setTimeout(refresh, DEMO_REFRESH_MS);
    };
    demoTimer = timers.setTimeout(refresh, DEMO_REFRESH_MS);
  }

  function stopDemo(): void {
    for (const handle of [demoTimer, demoStartTimer]) {
      if (handle !== null) timers.clearTimeout(handle);
    }
    demoTimer = null;
    demoStartTimer = null;
  }

  return {
    start() {
      if (running) return;
      running = true;
      demoStartTimer = timers.setTimeout(() => {
        demoStartTimer = null;
        if (!everLive) startDemo();
      }, DEMO_AFTER_MS);
      tryPort(0);
    },
    // The user came back to the page, perhaps from starting Hubora: a round that finds nobody
    // costs a console line, but a user who looks at the page should not wait a minute for it.
    searchNow() {
      if (!running || searchTimer === null) return;
      timers.clearTimeout(searchTimer);
      searchTimer = null;
      failedRounds = 0;
      tryPort(0);
    },
    stop() {
      running = false;
      stopDemo();
      if (searchTimer !== null) timers.clearTimeout(searchTimer);
      searchTimer = null;
      socket?.close();
      socket = null;
    },
    state: () => state,
  };
}
