import type { ComponentChildren } from 'preact';
import type { Hint as HintId } from '../../lib/settingsDoc';
import { useSelected } from '../observable';
import { useServices } from '../services';
import './Hint.css';

/** Marks a hint as seen: its "got it", or using what it points at. */
export function useSpendHint(id: HintId): () => void {
  const { settings } = useServices();
  return () => {
    if (settings.get().hints[id]) settings.update((doc) => ({ ...doc, hints: { ...doc.hints, [id]: false } }));
  };
}

/** A one-time hint for a new user, shown after the welcome until its "got it". */
export function Hint({ id, children }: { id: HintId; children: ComponentChildren }) {
  const { settings } = useServices();
  const shown = useSelected(settings, (doc) => doc.welcomed && doc.hints[id] === true);
  const dismiss = useSpendHint(id);
  if (!shown) return null;
  return (
    <aside class="hint" data-hint={id} aria-label="도움말">
      <p>{children}</p>
      <button type="button" class="link-button" onClick={dismiss}>
        알겠어요
      </button>
    </aside>
  );
}
