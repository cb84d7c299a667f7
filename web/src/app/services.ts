import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import { createAgentApi, type AgentApi } from '../lib/agentApi';
import { createAgentHttp, type AgentHttp } from '../lib/agentHttp';
import { createDemoSource } from '../lib/demo';
import { mergeSettingsText } from '../lib/settingsDoc';
import { createSettingsSync, SETTINGS_KEY } from '../lib/settingsSync';
import { createStatsLink, type SocketLike } from '../lib/statsLink';
import { candidatePorts } from '../lib/ports';
import { browserTimers } from '../lib/timers';
import { WIDGETS } from '../widgets/registry';
import { createSettingsStore, type SettingsStore } from './settingsStore';
import { createStatsFeed, type StatsFeed } from './statsFeed';
import { safeLocalStorage } from './storage';

export interface Services {
  stats: StatsFeed;
  settings: SettingsStore;
  http: AgentHttp;
  agent: AgentApi;
}

/** Builds the page's long-lived parts and starts talking to the agent. */
export function startServices(): Services {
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
  const catalog = WIDGETS.map((w) => ({ id: w.id, visible: w.defaultVisible }));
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

export const ServicesContext = createContext<Services | null>(null);

export function useServices(): Services {
  const services = useContext(ServicesContext);
  if (!services) throw new Error('services are provided by the page root');
  return services;
}
