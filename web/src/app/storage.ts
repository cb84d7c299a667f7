import type { KeyValueStore } from '../lib/settingsSync';

/** Local storage that never throws: blocked storage just forgets. */
export function safeLocalStorage(): KeyValueStore {
  return {
    getItem(key) {
      try {
        return globalThis.localStorage.getItem(key);
      } catch {
        return null;
      }
    },
    setItem(key, value) {
      try {
        globalThis.localStorage.setItem(key, value);
      } catch {
        // storage full or disabled: the settings live until the tab closes
      }
    },
    removeItem(key) {
      try {
        globalThis.localStorage.removeItem(key);
      } catch {
        // nothing stored, nothing to forget
      }
    },
  };
}
