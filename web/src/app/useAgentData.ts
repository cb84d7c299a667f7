import { useRef, useState } from 'preact/hooks';
import type { Outcome } from '../lib/failure';
import { useServices } from './services';
import { useAgentPort, usePoll } from './usePoll';

export interface AgentData<T> {
  /** The last data that arrived, kept through later failures and while the agent is away. */
  data: T | null;
  /** When `data` arrived. */
  at: Date | null;
  /** Why the latest attempt failed, or null when it worked. */
  failure: string | null;
  loading: boolean;
  /** No agent to ask right now. */
  away: boolean;
  /** `data` is what this card showed on an earlier visit, not yet read again. */
  recalled: boolean;
  /** Asks again at once (a user pressed retry or refresh). */
  retry: () => void;
}

interface Held<T> {
  key: string;
  data: T | null;
  at: Date | null;
  failure: string | null;
  loading: boolean;
  recalled: boolean;
}

/**
 * Something the page asks the agent for, polled while the page is visible.
 * `key` names what is asked, the card first ("news:" and its feeds…): when it
 * changes the old data goes, since it answered another question. A failed load
 * keeps the last data and says why; so does losing the agent. The last data is
 * also kept for the next visit, whose first frame shows it until it is read again.
 */
export function useAgentData<T>(
  key: string,
  load: (byUser: boolean) => Promise<Outcome<T>>,
  everyMs: number,
  enabled = true,
): AgentData<T> {
  const port = useAgentPort();
  const { memory } = useServices();
  const fromMemory = (k: string): Held<T> => {
    const kept = memory.recall<T>(k);
    return { key: k, data: kept?.data ?? null, at: kept?.at ?? null, failure: null, loading: false, recalled: !!kept };
  };
  const [held, setHeld] = useState<Held<T>>(() => fromMemory(key));
  const byUser = useRef(false);
  const current = held.key === key ? held : fromMemory(key);
  const refresh = usePoll(
    async () => {
      if (port === null || !enabled) return;
      const asked = byUser.current;
      byUser.current = false;
      setHeld((h) => ({ ...(h.key === key ? h : fromMemory(key)), loading: true }));
      const outcome = await load(asked);
      const at = new Date();
      if (outcome.ok) memory.remember(key, outcome.data, at);
      setHeld((h) => {
        if (h.key !== key) return h;
        return outcome.ok
          ? { key, data: outcome.data, at, failure: null, loading: false, recalled: false }
          : { ...h, failure: outcome.reason, loading: false };
      });
    },
    everyMs,
    [port, key, enabled],
  );
  return {
    ...current,
    away: port === null,
    retry: () => {
      byUser.current = true;
      refresh();
    },
  };
}
