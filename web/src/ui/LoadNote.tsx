import type { AgentData } from '../app/useAgentData';
import { asOf, withParticle } from '../lib/format';
import { RefreshIcon } from './icons';
import './LoadNote.css';

function RetryButton({ onRetry, label }: { onRetry: () => void; label: string }) {
  return (
    <button type="button" class="link-button" onClick={onRetry}>
      <RefreshIcon size={13} /> {label}
    </button>
  );
}

/**
 * What a card shows instead of its content while it has none: waiting for the
 * agent, loading, or a failure with its reason and a way to try again. Never
 * "nothing found": that is the content's own empty state, for a load that worked.
 */
export function LoadPlaceholder({ state, what }: { state: AgentData<unknown>; what: string }) {
  if (state.failure && !state.away) {
    return (
      <div class="load-failed" role="status" data-testid="load-failed">
        <p>
          {withParticle(what, '을/를')} 불러오지 못했습니다 <span class="muted">· {state.failure}</span>
        </p>
        <RetryButton onRetry={state.retry} label="다시 시도" />
      </div>
    );
  }
  if (state.away) return <p class="muted empty">에이전트에 연결되면 {withParticle(what, '을/를')} 보여 줍니다.</p>;
  return (
    <p class="muted empty" aria-busy="true">
      불러오는 중…
    </p>
  );
}

/** Why data shown may be out of date, or null while it is fresh. */
function staleReason(state: AgentData<unknown>): string | null {
  if (state.away) return '에이전트 연결 끊김';
  if (state.failure) return `새로 고치지 못함 · ${state.failure}`;
  if (state.recalled) return '새로 고치는 중';
  return null;
}

/**
 * A quiet line under data that may be out of date: when it was read, why it was
 * not refreshed, and a retry. Nothing while the data is fresh. A card that shows
 * the time of its data already (`timed`) gets no second one.
 */
export function StaleNote({ state, timed = false }: { state: AgentData<unknown>; timed?: boolean }) {
  const why = staleReason(state);
  if (!state.at || !why) return null;
  return (
    <p class="muted small stale-note" role="status" data-testid="stale-note">
      <span>{timed ? why : `${asOf(state.at)} · ${why}`}</span>
      {state.failure && !state.away && <RetryButton onRetry={state.retry} label="다시 시도" />}
    </p>
  );
}
