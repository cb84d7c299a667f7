import {
  parseSettings,
  readSettingsDoc,
  serializeSettings,
  type SettingsDoc,
  type WidgetDefault,
} from '../lib/settingsDoc';
import { changedKeys, merge3 } from '../lib/settingsMerge';
import { SETTINGS_KEY, type KeyValueStore } from '../lib/settingsSync';
import { createObservable } from './observable';

/**
 * The page's settings, shared by every open tab through local storage. An edit
 * is applied to the newest stored copy, not to this tab's possibly older one, so
 * an edit in one tab never undoes another tab's; the other tabs hear of it
 * through the storage event. A document from the agent is only loaded, never
 * sent back.
 */
export function createSettingsStore(
  storage: KeyValueStore,
  catalog: readonly WidgetDefault[],
  onUserChange: () => void,
) {
  const read = (text: string | null) => parseSettings(text, catalog);
  const observable = createObservable<SettingsDoc>(read(storage.getItem(SETTINGS_KEY)));
  function update(change: (doc: SettingsDoc) => SettingsDoc) {
    const base = observable.get();
    const mine = change(base);
    const theirs = read(storage.getItem(SETTINGS_KEY));
    const next = readSettingsDoc(merge3(base, mine, theirs), catalog);
    storage.setItem(SETTINGS_KEY, serializeSettings(next));
    observable.set(next);
    onUserChange();
  }
  return {
    get: observable.get,
    subscribe: observable.subscribe,
    update,
    /**
     * A widget's new settings, given with the ones it showed. Only the keys it
     * changed are stored, so defaults it filled in never outvote another tab's edit.
     */
    setWidgetSettings(id: string, shown: unknown, next: unknown) {
      const patch = changedKeys(shown as Record<string, unknown>, next as Record<string, unknown>);
      update((doc) => ({
        ...doc,
        widgets: doc.widgets.map((w) => (w.id === id ? { ...w, settings: { ...w.settings, ...patch } } : w)),
      }));
    },
    loadFromAgent(blob: string) {
      observable.set(read(blob));
    },
    /** Another tab stored new settings: show them here too. */
    storedElsewhere(text: string | null) {
      if (text !== null) observable.set(read(text));
    },
  };
}

export type SettingsStore = ReturnType<typeof createSettingsStore>;
