import type { AgentHttp } from './agentHttp';
import { isRecord } from './agentHttp';
import type { Timers } from './timers';

export const SETTINGS_KEY = 'hubora-v2';
export const SYNC_TS_KEY = 'hubora-sync-ts';
/** Set while a local edit has not reached the agent yet; shared by every tab. */
export const SYNC_PENDING_KEY = 'hubora-sync-pending';
/** The settings string as the agent last acknowledged it: the common ancestor for merging. */
export const SYNC_BASE_KEY = 'hubora-sync-base';

export const CHANGE_DEBOUNCE_MS = 1200;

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
  /** Called with the settings string to show after the agent's copy was taken in, already stored locally. */
  onRemote: (blob: string) => void;
  /** Lays our unsent edits (since `base`) over the agent's newer copy. */
  merge: (base: string | null, mine: string, theirs: string) => string;
}

export interface SettingsSync {
  /** The agent port appeared or went away; on arrival the two copies are reconciled. */
  portChanged(): void;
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

/**
 * Keeps the settings string in step with the copy the agent holds, so settings
 * follow the user to any browser on this computer. Each time the agent turns up
 * the newer side wins, except that edits the agent has not acknowledged yet are
 * merged into its copy rather than dropped. Afterwards every local change is
 * pushed, bunched up by a short delay; a push that fails stays pending and goes
 * out when the agent is back.
 */
export function createSettingsSync(options: SettingsSyncOptions): SettingsSync {
  const { http, getPort, storage, timers, onRemote, merge } = options;
  let connected = false;
  let firstContact = true;
  let reconciling = false;
  let pending: unknown = null;
  let stopped = false;

  const isPending = () => storage.getItem(SYNC_PENDING_KEY) === '1';

  async function postOurs(keepalive = false): Promise<void> {
    const blob = storage.getItem(SETTINGS_KEY);
    if (blob === null || getPort() === null) return;
    const ts = timers.now();
    const answer = await http.request('/v1/data', { method: 'POST', body: { ts, blob }, keepalive });
    if (!answer || !isRecord(answer.body) || answer.body.ok !== true) return;
    storage.setItem(SYNC_TS_KEY, String(ts));
    storage.setItem(SYNC_BASE_KEY, blob);
    // A newer edit made while this one travelled keeps the flag for its own push.
    if (storage.getItem(SETTINGS_KEY) === blob) storage.removeItem(SYNC_PENDING_KEY);
  }

  async function reconcile(): Promise<void> {
    const remote = await http.get('/v1/data');
    if (stopped || getPort() === null) return;
    const local = storage.getItem(SETTINGS_KEY);
    const newer =
      isRecord(remote) &&
      typeof remote.blob === 'string' &&
      typeof remote.ts === 'number' &&
      remote.ts > storedTs(storage);
    if (newer) {
      const theirs = remote.blob as string;
      const blob = isPending() && local !== null ? merge(storage.getItem(SYNC_BASE_KEY), local, theirs) : theirs;
      storage.setItem(SETTINGS_KEY, blob);
      storage.setItem(SYNC_TS_KEY, String(remote.ts));
      storage.setItem(SYNC_BASE_KEY, theirs);
      onRemote(blob);
      if (blob !== theirs) await postOurs();
      else storage.removeItem(SYNC_PENDING_KEY);
    } else if (firstContact || isPending()) {
      await postOurs();
    }
    firstContact = false;
  }

  function schedule(): void {
    if (pending !== null) timers.clearTimeout(pending);
    pending = timers.setTimeout(() => {
      pending = null;
      if (connected && !reconciling) void postOurs();
    }, CHANGE_DEBOUNCE_MS);
  }

  return {
    portChanged() {
      if (stopped) return;
      const now = getPort() !== null;
      if (now === connected) return;
      connected = now;
      if (!now || reconciling) return;
      reconciling = true;
      void reconcile().finally(() => {
        reconciling = false;
        // An edit made while the copies were compared was held back for this moment.
        if (isPending()) schedule();
      });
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
      void postOurs(true);
    },
    stop() {
      stopped = true;
      if (pending !== null) timers.clearTimeout(pending);
      pending = null;
    },
  };
}
