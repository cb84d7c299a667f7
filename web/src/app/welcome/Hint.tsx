import type { ComponentChildren } from 'preact';
import type { Hint as HintId } from '../../lib/settingsDoc';
import { useSelected } from '../observable';
import { useServices } from '../services';

/** A one-time hint for a new user, shown after the welcome until its "got it". */
export function Hint({ id, children }: { id: HintId; children: ComponentChildren }) {
  const { settings } = useServices();
  const shown = useSelected(settings, (doc) => doc.welcomed && doc.hints[id] === true);
  if (!shown) return null;
  const dismiss = () => settings.update((doc) => ({ ...doc, hints: { ...doc.hints, [id]: false } }));
  return (
    <aside class="hint" data-hint={id} aria-label="도움말">
      <p>{children}</p>
      <button type="button" class="link-button" onClick={dismiss}>
        알겠어요
      </button>
    </aside>
  );
}
