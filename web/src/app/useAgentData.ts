import { useRef, useState } from 'preact/hooks';
import type { Outcome } from '../lib/failure';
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
  /** Asks again at once (a user pressed retry or refresh). */
  retry: () => void;
}

interface Held<T> {
  key: string;
  data: T | null;
  at: Date | null;
  failure: string | null;
  loading: boolean;
}

/**
 * Something the page asks the agent for, polled while the page is visible.
 * `key` names what is asked (the feeds, the user…): when it changes the old
 * data goes, since it answered another question. A failed load keeps the last
 * data and says why; so does losing the agent.
 */
export function useAgentData<T>(
  key: string,
  load: (byUser: boolean) => Promise<Outcome<T>>,
  everyMs: number,
  enabled = true,
): AgentData<T> {
  const port = useAgentPort();
  const [held, setHeld] = useState<Held<T>>({ key, data: null, at: null, failure: null, loading: false });
  const byUser = useRef(false);
  const current = held.key === key ? held : { key, data: null, at: null, failure: null, loading: false };
  const refresh = usePoll(
    async () => {
      if (port === null || !enabled) return;
      const asked = byUser.current;
      byUser.current = false;
      setHeld((h) => ({ ...(h.key === key ? h : { data: null, at: null, failure: null }), key, loading: true }));
      const outcome = await load(asked);
      setHeld((h) => {
        if (h.key !== key) return h;
        return outcome.ok
          ? { key, data: outcome.data, at: new Date(), failure: null, loading: false }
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
