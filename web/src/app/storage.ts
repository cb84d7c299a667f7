import type { ListingStore } from '../lib/cardMemory';

/** Local storage that never throws: blocked storage just forgets. */
export function safeLocalStorage(): ListingStore {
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
    keys() {
      try {
        return Object.keys(globalThis.localStorage);
      } catch {
        return [];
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
