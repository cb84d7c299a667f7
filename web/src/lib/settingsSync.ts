import type { AgentAnswer, AgentHttp } from './agentHttp';
import { isRecord } from './agentHttp';
import type { Timers } from './timers';

export const SETTINGS_KEY = 'hubora-v2';
export const SYNC_TS_KEY = 'hubora-sync-ts';
/** Set while a local edit has not reached the agent yet; shared by every tab. */
export const SYNC_PENDING_KEY = 'hubora-sync-pending';
/** The settings string as the agent last acknowledged it: the common ancestor for merging. */
export const SYNC_BASE_KEY = 'hubora-sync-base';
/** The agent's revision (its ETag) of the document `SYNC_BASE_KEY` holds. */
export const SYNC_REV_KEY = 'hubora-sync-rev';

export const CHANGE_DEBOUNCE_MS = 1200;
/** How often a visible page asks whether another browser changed the settings. */
export const WATCH_INTERVAL_MS = 1500;
/** Stores refused because another page stored first, before this round gives up. */
const STORE_ATTEMPTS = 4;

/** The part of localStorage the sync needs. */
export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

export interface SettingsSyncOptions {
  http: AgentHttp;
  getPort: () => number | null;
  storage: KeyValueStore;
  timers: Timers;
  /** Whether the page is on screen; a hidden page does not ask for changes. */
  isVisible: () => boolean;
  /** Called with the settings string to show after the agent's copy was taken in, already stored locally. */
  onRemote: (blob: string) => void;
  /** Lays our unsent edits (since `base`) over the agent's newer copy. */
  merge: (base: string | null, mine: string, theirs: string) => string;
  /** Called once, when the first exchange with the agent has ended (whatever it brought). */
  onSettled?: () => void;
}

export interface SettingsSync {
  /** The agent port appeared or went away; on arrival the two copies are reconciled. */
  portChanged(): void;
  /** The page was shown or hidden. */
  visibilityChanged(): void;
  /** A local change was saved; send it to the agent shortly. */
  changed(): void;
  /** The page is going away: send an edit still waiting for its delay now. */
  flush(): void;
  stop(): void;
}

function storedTs(storage: KeyValueStore): number {
  const ts = Number(storage.getItem(SYNC_TS_KEY));
  return Number.isFinite(ts) ? ts : 0;
}

/** The blob and time of an agent document, when it is one of ours. */
function readDocument(body: unknown): { blob: string; ts: number } | null {
  if (!isRecord(body) || typeof body.blob !== 'string') return null;
  return { blob: body.blob, ts: typeof body.ts === 'number' ? body.ts : 0 };
}

/**
 * Keeps the settings string in step with the copy the agent holds, so settings
 * follow the user to any browser on this computer. The agent tags each stored
 * copy with a revision: a store names the revision it was made over and is
 * refused when another browser stored meanwhile, and a visible page asks every
 * so often whether the revision moved. A newer copy is taken in, with edits the
 * agent has not acknowledged yet merged into it rather than dropped. Local
 * changes are pushed, bunched up by a short delay; a push that fails stays
 * pending and goes out when the agent is back.
 */
export function createSettingsSync(options: SettingsSyncOptions): SettingsSync {
  const { http, getPort, storage, timers, isVisible, onRemote, merge, onSettled } = options;
  let settled = false;
  let connected = false;
  let busy = false;
  // A change or a delayed push that came while busy, to be sent once the work is done.
  let deferred = false;
  let pending: unknown = null;
  let watch: unknown = null;
  let stopped = false;

  const isPending = () => storage.getItem(SYNC_PENDING_KEY) === '1';
  const live = () => !stopped && getPort() !== null;

  async function push(attempts: number, keepalive = false): Promise<void> {
    const blob = storage.getItem(SETTINGS_KEY);
    if (blob === null || getPort() === null) return;
    const ts = timers.now();
    const rev = storage.getItem(SYNC_REV_KEY);
    const answer = await http.request('/v1/data', {
      method: 'POST',
      body: { ts, blob },
      keepalive,
      // An agent that keeps no revisions gets a plain store, as it always did.
      headers: rev === null ? undefined : { 'If-Match': rev },
    });
    if (answer?.status === 412) {
      if (attempts > 1 && live()) await pull(attempts - 1);
      return;
    }
    if (!answer || !isRecord(answer.body) || answer.body.ok !== true) return;
    storage.setItem(SYNC_TS_KEY, String(ts));
    storage.setItem(SYNC_BASE_KEY, blob);
    if (answer.etag) storage.setItem(SYNC_REV_KEY, answer.etag);
    else storage.removeItem(SYNC_REV_KEY);
    // A newer edit made while this one travelled keeps the flag for its own push.
    if (storage.getItem(SETTINGS_KEY) === blob) storage.removeItem(SYNC_PENDING_KEY);
  }

  async function pull(attempts: number): Promise<void> {
    const known = storage.getItem(SYNC_REV_KEY);
    const answer = await http.request('/v1/data', known === null ? {} : { headers: { 'If-None-Match': known } });
    if (!live() || !answer) return;
    if (answer.status === 304) {
      // An edit whose store failed earlier waits for no delay.
      if (isPending() && pending === null) await push(attempts);
      return;
    }
    await takeIn(answer, known, attempts);
  }

  async function takeIn(answer: AgentAnswer, known: string | null, attempts: number): Promise<void> {
    const remote = readDocument(answer.body);
    const etag = answer.etag ?? null;
    // With revisions a different one means another page stored; the first time, and with an
    // agent that keeps none, the newer time decides.
    const newer = remote !== null && (known !== null && etag !== null ? etag !== known : remote.ts > storedTs(storage));
    if (etag !== null) storage.setItem(SYNC_REV_KEY, etag);
    if (newer) {
      const local = storage.getItem(SETTINGS_KEY);
      const theirs = remote.blob;
      const blob = isPending() && local !== null ? merge(storage.getItem(SYNC_BASE_KEY), local, theirs) : theirs;
      storage.setItem(SETTINGS_KEY, blob);
      storage.setItem(SYNC_TS_KEY, String(remote.ts));
      storage.setItem(SYNC_BASE_KEY, theirs);
      if (blob !== local) onRemote(blob);
      if (blob !== theirs) await push(attempts);
      else storage.removeItem(SYNC_PENDING_KEY);
    } else if (remote === null || known === null || (isPending() && pending === null)) {
      // The agent holds nothing of ours, or this is the first contact, or an edit is waiting
      // for no delay: ours goes out now.
      await push(attempts);
    }
  }

  /** Runs one exchange at a time; an edit made meanwhile goes out after it. */
  function exclusive(work: () => Promise<void>): void {
    if (busy) return;
    busy = true;
    void work().finally(() => {
      busy = false;
      if (deferred && isPending()) {
        deferred = false;
        schedule();
      }
      watchLater();
    });
  }

  function schedule(): void {
    if (pending !== null) timers.clearTimeout(pending);
    pending = timers.setTimeout(() => {
      pending = null;
      if (!connected) return;
      if (busy) deferred = true;
      else exclusive(() => push(STORE_ATTEMPTS));
    }, CHANGE_DEBOUNCE_MS);
  }

  function watchLater(): void {
    if (watch !== null) timers.clearTimeout(watch);
    watch = null;
    if (stopped || !connected || !isVisible()) return;
    watch = timers.setTimeout(() => {
      watch = null;
      if (connected && !busy) exclusive(() => pull(STORE_ATTEMPTS));
    }, WATCH_INTERVAL_MS);
  }

  return {
    portChanged() {
      if (stopped) return;
      const now = getPort() !== null;
      if (now === connected) return;
      connected = now;
      if (!now) {
        watchLater();
        return;
      }
      exclusive(() =>
        pull(STORE_ATTEMPTS).finally(() => {
          if (settled) return;
          settled = true;
          onSettled?.();
        }),
      );
    },
    visibilityChanged() {
      if (stopped || !connected) return;
      if (isVisible()) exclusive(() => pull(STORE_ATTEMPTS));
      else watchLater();
    },
    changed() {
      if (stopped) return;
      storage.setItem(SYNC_PENDING_KEY, '1');
      schedule();
    },
    flush() {
      if (pending === null || !connected) return;
      timers.clearTimeout(pending);
      pending = null;
      void push(1, true);
    },
    stop() {
      stopped = true;
      for (const handle of [pending, watch]) if (handle !== null) timers.clearTimeout(handle);
      pending = null;
      watch = null;
    },
  };
}
