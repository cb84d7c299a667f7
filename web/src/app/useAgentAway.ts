import { agentAway, type AgentAway } from '../lib/agentAway';
import { useSelected } from './observable';
import { useServices } from './services';

/** Why the page has no agent to speak to, when it can tell; null while one is live or looked for. */
export function useAgentAway(): AgentAway | null {
  const { stats, reach } = useServices();
  return useSelected(stats, (view) => agentAway(view.state, reach.own));
}
