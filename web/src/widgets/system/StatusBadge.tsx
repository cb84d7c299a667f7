import type { StatsSource } from '../../lib/statsLink';

const LABELS: Record<StatsSource, string> = {
  agent: '실시간',
  tauri: '실시간',
  reconnecting: '다시 연결 중',
  demo: '데모',
};

/** Says at a glance whether the figures are this computer's, stale, or made up. */
export function StatusBadge({ source }: { source: StatsSource | null }) {
  const kind = source ?? 'searching';
  return (
    <span class={`status-badge status-${kind}`} data-source={kind}>
      <span class="status-dot" aria-hidden="true" />
      {source ? LABELS[source] : '찾는 중'}
    </span>
  );
}
