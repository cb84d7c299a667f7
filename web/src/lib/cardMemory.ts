import type { KeyValueStore } from './settingsSync';

/** What a card last showed, and when that data arrived. */
export interface Recalled<T> {
  data: T;
  at: Date;
}

/** The part of storage the memory needs: the settings' store plus listing what is kept. */
export interface ListingStore extends KeyValueStore {
  keys(): string[];
}

const PREFIX = 'hubora.card:';
/** A card's data past this is not kept: reading it back would cost the first frame more than it gives. */
const MAX_ENTRY_CHARS = 100_000;
/** Old feeds, places and users are forgotten first, so storage never fills up with them. */
const MAX_ENTRIES = 32;

interface Stored {
  build: string;
  at: number;
  data: unknown;
}

// Cards hold Maps, Sets and Dates, which JSON would flatten into something else.
function replacer(this: Record<string, unknown>, key: string, value: unknown): unknown {
  const raw = this[key];
  if (raw instanceof Date) return { $date: raw.getTime() };
  if (raw instanceof Map) return { $map: [...raw] };
  if (raw instanceof Set) return { $set: [...raw] };
  return value;
}

function reviver(_key: string, value: unknown): unknown {
  if (value && typeof value === 'object' && !Array.isArray(value)) {
    const v = value as Record<string, unknown>;
    if (typeof v.$date === 'number') return new Date(v.$date);
    if (Array.isArray(v.$map)) return new Map(v.$map as [unknown, unknown][]);
    if (Array.isArray(v.$set)) return new Set(v.$set);
  }
  return value;
}

/**
 * The last data of each card, kept across visits so a card paints it in the page's first frame
 * (and while the agent is away) instead of an empty "loading" line. Data kept by another build
 * of the page is dropped: its shape may not be what this build's cards read.
 */
export function createCardMemory(store: ListingStore, build: string) {
  const forgetOldest = () => {
    const kept = store
      .keys()
      .filter((k) => k.startsWith(PREFIX))
      .map((k) => ({ k, at: (JSON.parse(store.getItem(k) ?? '{}') as Partial<Stored>).at ?? 0 }))
      .sort((a, b) => b.at - a.at);
    for (const { k } of kept.slice(MAX_ENTRIES)) store.removeItem(k);
  };
  return {
    recall<T>(key: string): Recalled<T> | null {
      const text = store.getItem(PREFIX + key);
      if (!text) return null;
      try {
        const stored = JSON.parse(text, reviver) as Stored;
        if (stored.build !== build) {
          store.removeItem(PREFIX + key);
          return null;
        }
        return { data: stored.data as T, at: new Date(stored.at) };
      } catch {
        store.removeItem(PREFIX + key);
        return null;
      }
    },
    remember(key: string, data: unknown, at: Date): void {
      let text: string;
      try {
        text = JSON.stringify({ build, at: at.getTime(), data } satisfies Stored, replacer);
      } catch {
        return;
      }
      if (text.length > MAX_ENTRY_CHARS) {
        store.removeItem(PREFIX + key);
        return;
      }
      store.setItem(PREFIX + key, text);
      // A store that refused the write (full) keeps nothing of this card rather than an old copy.
      if (store.getItem(PREFIX + key) !== text) {
        store.removeItem(PREFIX + key);
        forgetOldest();
        return;
      }
      if (store.keys().filter((k) => k.startsWith(PREFIX)).length > MAX_ENTRIES) forgetOldest();
    },
  };
}

export type CardMemory = ReturnType<typeof createCardMemory>;
