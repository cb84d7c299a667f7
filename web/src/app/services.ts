import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { AgentApi } from '../lib/agentApi';
import type { AgentHttp } from '../lib/agentHttp';
import type { CardMemory } from '../lib/cardMemory';
import type { AgentReach } from '../lib/ports';
import type { Observable } from './observable';
import type { SettingsStore } from './settingsStore';
import type { StatsFeed } from './statsFeed';

/** The page's long-lived parts, which every card reaches through the context below. */
export interface Services {
  stats: StatsFeed;
  settings: SettingsStore;
  /** Whether the agent's copy of the settings has been read (or found missing) since the page opened. */
  agentSettingsRead: Observable<boolean>;
  http: AgentHttp;
  agent: AgentApi;
  /** Reads several cards make, such as the program catalog, shared between them. */
  shared: (path: string, fresh?: boolean) => Promise<unknown>;
  /** Where the agent is looked for and reached; `own` when the page came from it. */
  reach: AgentReach;
  /** Each card's last data, for the first frame of the next visit. */
  memory: CardMemory;
}

export const ServicesContext = createContext<Services | null>(null);

export function useServices(): Services {
  const services = useContext(ServicesContext);
  if (!services) throw new Error('services are provided by the page root');
  return services;
}
