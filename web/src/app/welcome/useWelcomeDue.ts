import type { SettingsDoc } from '../../lib/settingsDoc';
import { useObservable, useSelected } from '../observable';
import { useServices } from '../services';
import { useAgentAway } from '../useAgentAway';

/**
 * Whether this is a first visit that still needs its welcome. It waits until the
 * page knows whether the agent holds settings from another browser (then this is
 * no first visit), or that there is no agent to ask.
 */
export function useWelcomeDue(doc: SettingsDoc): boolean {
  const { agentSettingsRead, stats } = useServices();
  const read = useObservable(agentSettingsRead);
  const noAgent = useSelected(stats, (view) => view.state.source === 'demo');
  const away = useAgentAway();
  return !doc.welcomed && (read || noAgent || away !== null);
}
