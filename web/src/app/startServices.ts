import { createAgentApi } from '../lib/agentApi';
import { createAgentHttp } from '../lib/agentHttp';
import { refusalOf } from '../lib/agentRefusal';
import { createCardMemory } from '../lib/cardMemory';
import { createDemoSource } from '../lib/demo';
import { mergeSettingsText, type WidgetDefault } from '../lib/settingsDoc';
import { createSettingsSync, SETTINGS_KEY } from '../lib/settingsSync';
import { createSharedGet } from '../lib/sharedGet';
import { createStatsLink, NO_STATS, type SocketLike } from '../lib/statsLink';
import { agentReach } from '../lib/ports';
import { browserTimers } from '../lib/timers';
import type { Services } from './services';
import { createObservable } from './observable';
import { createSettingsStore } from './settingsStore';
import { createStatsFeed } from './statsFeed';
import { safeLocalStorage } from './storage';

/** How long cards share one read of the same thing. */
const SHARED_READ_MS = 10_000;

/** Builds the page's long-lived parts and starts talking to the agent. */
export function startServices(catalog: readonly WidgetDefault[]): Services {
  const storage = safeLocalStorage();
  // The development server is no agent: a page it serves looks for one on the usual ports.
  const reach = agentReach(location, import.meta.env.DEV);
  const send = (url: string, init?: RequestInit) => fetch(url, init);
  const getPort = () => link.state().port;
  const http = createAgentHttp(getPort, send, reach.origin);
  const agentSettingsRead = createObservable(false);
  const sync = createSettingsSync({
    http,
    getPort,
    storage,
    timers: browserTimers,
    isVisible: () => document.visibilityState === 'visible',
    onRemote: (blob) => settings.loadFromAgent(blob),
    merge: (base, mine, theirs) => mergeSettingsText(base, mine, theirs, catalog),
    onSettled: () => agentSettingsRead.set(true),
  });
  const settings = createSettingsStore(storage, catalog, () => sync.changed());
  window.addEventListener('storage', (event) => {
    if (event.key === SETTINGS_KEY) settings.storedElsewhere(event.newValue);
  });
  window.addEventListener('pagehide', () => sync.flush());
  document.addEventListener('visibilitychange', () => sync.visibilityChanged());
  const stats = createStatsFeed(NO_STATS);
  const link = createStatsLink({
    openSocket: (url) => new WebSocket(url) as unknown as SocketLike,
    timers: browserTimers,
    makeDemo: createDemoSource(),
    isVisible: () => document.visibilityState === 'visible',
    reach,
    // Only the page's own agent is asked why it stays silent; it may run for another user.
    whyRefused: reach.own
      ? async (port) => refusalOf(await createAgentHttp(() => port, send, reach.origin).request('/v1/agent'))
      : undefined,
    onChange: (state) => {
      stats.accept(state);
      sync.portChanged();
    },
  });
  link.start();
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') link.searchNow();
  });
  window.addEventListener('focus', () => link.searchNow());
  // A page its agent served keeps its files, so a new tab opens while that agent is not running.
  if (reach.own && 'serviceWorker' in navigator) navigator.serviceWorker.register('/sw.js').catch(() => {});
  const shared = createSharedGet(http, browserTimers.now, SHARED_READ_MS);
  // The page's own script address carries a hash of every file of the build (each chunk names
  // the chunks it loads), so data kept by another build of the page is not read by this one.
  const memory = createCardMemory(storage, import.meta.url);
  return { stats, settings, agentSettingsRead, http, agent: createAgentApi(http), shared, reach, memory };
}
