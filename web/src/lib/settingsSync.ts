import type { AgentHttp } from './agentHttp';
import { isRecord } from './agentHttp';
import type { Timers } from './timers';

export const SETTINGS_KEY = 'hubora-v2';
export const SYNC_TS_KEY = 'hubora-sync-ts';

export const PORT_WAIT_MS = 20000;
export const PORT_CHECK_MS = 400;
export const CHANGE_DEBOUNCE_MS = 1200;

/** The part of localStorage the sync needs. */
export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export interface SettingsSyncOptions {
  http: AgentHttp;
  getPort: () => number | null;
  storage: KeyValueStore;
  timers: Timers;
  /** Called with the agent's newer settings string, already stored locally. */
  onRemote: (blob: string) => void;
}

export interface SettingsSync {
  start(): Promise<void>;
  /** A local change was saved; send it to the agent shortly. */
  changed(): void;
  stop(): void;
}

function storedTs(storage: KeyValueStore): number {
  const ts = Number(storage.getItem(SYNC_TS_KEY));
  return Number.isFinite(ts) ? ts : 0;
}

/**
 * Keeps the settings string in step with the copy the agent holds, so settings
 * follow the user to any browser on this computer. The newer side wins once at
 * start; afterwards every local change is pushed, bunched up by a short delay.
 */
export function createSettingsSync(options: SettingsSyncOptions): SettingsSync {
  const { http, getPort, storage, timers, onRemote } = options;
  let pushing = false;
  let pending: unknown = null;
  let stopped = false;

  function sleep(ms: number): Promise<void> {
    return new Promise((resolve) => timers.setTimeout(resolve, ms));
  }

  async function waitForPort(): Promise<boolean> {
    const deadline = timers.now() + PORT_WAIT_MS;
    for (;;) {
      if (stopped) return false;
      if (getPort() !== null) return true;
      if (timers.now() + PORT_CHECK_MS > deadline) return false;
      await sleep(PORT_CHECK_MS);
    }
  }

  async function postOurs(): Promise<void> {
    const blob = storage.getItem(SETTINGS_KEY);
    if (blob === null || getPort() === null) return;
    const ts = timers.now();
    storage.setItem(SYNC_TS_KEY, String(ts));
    await http.post('/v1/data', { ts, blob });
  }

  return {
    async start() {
      if (!(await waitForPort())) return;
      const remote = await http.get('/v1/data');
      if (stopped) return;
      if (isRecord(remote) && typeof remote.blob === 'string' && typeof remote.ts === 'number' && remote.ts > storedTs(storage)) {
        storage.setItem(SETTINGS_KEY, remote.blob);
        storage.setItem(SYNC_TS_KEY, String(remote.ts));
        onRemote(remote.blob);
      } else {
        await postOurs();
      }
      pushing = true;
    },
    changed() {
      if (!pushing || stopped) return;
      if (pending !== null) timers.clearTimeout(pending);
      pending = timers.setTimeout(() => {
        pending = null;
        void postOurs();
      }, CHANGE_DEBOUNCE_MS);
    },
    stop() {
      stopped = true;
      if (pending !== null) timers.clearTimeout(pending);
      pending = null;
    },
  };
}
