import { useEffect, useRef } from 'preact/hooks';
import { createPoller, type Poller, type Visibility } from '../lib/poller';
import { browserTimers } from '../lib/timers';
import { useSelected } from './observable';
import { useServices } from './services';

export const documentVisibility: Visibility = {
  isVisible: () => document.visibilityState === 'visible',
  onChange(listener) {
    document.addEventListener('visibilitychange', listener);
    return () => document.removeEventListener('visibilitychange', listener);
  },
};

/**
 * Calls `load` now and every `everyMs` while the page is visible, starting over
 * whenever one of `deps` changes. Returns a function that reloads at once.
 */
export function usePoll(load: () => Promise<void> | void, everyMs: number, deps: unknown[]): () => void {
  const latest = useRef(load);
  latest.current = load;
  const poller = useRef<Poller | null>(null);
  useEffect(() => {
    const p = createPoller({
      timers: browserTimers,
      visibility: documentVisibility,
      everyMs,
      load: () => latest.current(),
    });
    poller.current = p;
    p.start();
    return () => p.stop();
    // The caller's dependencies, as with useEffect's own: its load is read through `latest`.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [everyMs, ...deps]);
  return () => poller.current?.refresh();
}

/**
 * The port the agent was found on, or null. Widgets that ask the agent put it
 * among their poll's dependencies so they load the moment the agent turns up.
 */
export function useAgentPort(): number | null {
  const { stats } = useServices();
  return useSelected(stats, (view) => view.state.port);
}

/**
 * The port for the pictures the page asks the agent for: the found agent's, or
 * while it is away the last one found (or the page's own), whose pictures the
 * browser still has, so cards keep them while the agent comes back.
 */
export function usePicturePort(): number | null {
  const { stats, reach } = useServices();
  const port = useSelected(stats, (view) => view.lastPort);
  return port ?? (reach.own ? reach.ports[0] : null);
}

/** The address for those pictures, or null. */
export function usePictureOrigin(): string | null {
  const { reach } = useServices();
  const port = usePicturePort();
  return port === null ? null : reach.origin(port);
}
