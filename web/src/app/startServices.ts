import { createAgentApi } from '../lib/agentApi';
import { createAgentHttp } from '../lib/agentHttp';
import { createDemoSource } from '../lib/demo';
import { mergeSettingsText, type WidgetDefault } from '../lib/settingsDoc';
import { createSettingsSync, SETTINGS_KEY } from '../lib/settingsSync';
import { createStatsLink, type SocketLike } from '../lib/statsLink';
import { candidatePorts } from '../lib/ports';
import { browserTimers } from '../lib/timers';
import type { Services } from './services';
import { createSettingsStore } from './settingsStore';
import { createStatsFeed } from './statsFeed';
import { safeLocalStorage } from './storage';

/** Builds the page's long-lived parts and starts talking to the agent. */
export function startServices(catalog: readonly WidgetDefault[]): Services {
  const storage = safeLocalStorage();
  const getPort = () => link.state().port;
  const http = createAgentHttp(getPort, (url, init) => fetch(url, init));
  const sync = createSettingsSync({
    http,
    getPort,
    storage,
    timers: browserTimers,
    onRemote: (blob) => settings.loadFromAgent(blob),
    merge: (base, mine, theirs) => mergeSettingsText(base, mine, theirs, catalog),
  });
  const settings = createSettingsStore(storage, catalog, () => sync.changed());
  window.addEventListener('storage', (event) => {
    if (event.key === SETTINGS_KEY) settings.storedElsewhere(event.newValue);
  });
  window.addEventListener('pagehide', () => sync.flush());
  const stats = createStatsFeed({ source: null, snapshot: null, at: 0, port: null });
  const link = createStatsLink({
    openSocket: (url) => new WebSocket(url) as unknown as SocketLike,
    timers: browserTimers,
    makeDemo: createDemoSource(),
    isVisible: () => document.visibilityState === 'visible',
    ports: candidatePorts(location),
    onChange: (state) => {
      stats.accept(state);
      sync.portChanged();
    },
  });
  link.start();
  return { stats, settings, http, agent: createAgentApi(http) };
}
