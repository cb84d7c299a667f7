import { awayText, type AgentAway } from '../lib/agentAway';

/**
 * Said in place of the installer's offer on a page that came from an agent:
 * it needs no agent found, only its own one back (or the user's own page).
 */
export function AgentAwayNote({ away, port, waiting }: { away: AgentAway; port: number; waiting: string[] }) {
  return (
    <div class="agent-offer" role="status" data-testid="agent-away" data-away={away}>
      <p>{awayText(away, port)}</p>
      {waiting.length > 0 && <p class="muted small">에이전트를 기다리는 위젯: {waiting.join(', ')}</p>}
    </div>
  );
}
