import { parseSettings, serializeSettings, type SettingsDoc, type WidgetDefault } from '../lib/settingsDoc';
import { SETTINGS_KEY, type KeyValueStore } from '../lib/settingsSync';
import { createObservable } from './observable';

/**
 * The page's settings: read once from local storage, written back on every
 * change. A change made by the user is announced to the sync; a document that
 * came from the agent is only loaded, never sent back.
 */
export function createSettingsStore(storage: KeyValueStore, catalog: readonly WidgetDefault[], onUserChange: () => void) {
  const observable = createObservable<SettingsDoc>(parseSettings(storage.getItem(SETTINGS_KEY), catalog));
  return {
    get: observable.get,
    subscribe: observable.subscribe,
    update(change: (doc: SettingsDoc) => SettingsDoc) {
      const next = change(observable.get());
      storage.setItem(SETTINGS_KEY, serializeSettings(next));
      observable.set(next);
      onUserChange();
    },
    loadFromAgent(blob: string) {
      observable.set(parseSettings(blob, catalog));
    },
  };
}

export type SettingsStore = ReturnType<typeof createSettingsStore>;
