import { describe, expect, it } from 'vitest';
import { createCardMemory, type ListingStore } from './cardMemory';

function memoryStore(capacity = Infinity): ListingStore & { map: Map<string, string> } {
  const map = new Map<string, string>();
  return {
    map,
    getItem: (k) => map.get(k) ?? null,
    // Like a full localStorage behind the page's safe wrapper: the write is silently refused.
    setItem: (k, v) => {
      const used = [...map].reduce((n, [key, value]) => n + (key === k ? 0 : value.length), 0);
      if (used + v.length <= capacity) map.set(k, v);
    },
    removeItem: (k) => void map.delete(k),
    keys: () => [...map.keys()],
  };
}

describe('card memory', () => {
  it('gives back what a card showed, Maps, Sets and Dates included, with its time', () => {
    const memory = createCardMemory(memoryStore(), 'build-1');
    const at = new Date(2026, 11, 18, 9, 30);
    const data = { quotes: new Map([['^KS11', { price: 2650.12 }]]), days: new Set(['2026-12-25']), when: at };
    memory.remember('quotes:^KS11', data, at);
    expect(memory.recall('quotes:^KS11')).toEqual({ data, at });
    expect(memory.recall('quotes:other')).toBeNull();
  });

  it('drops what another build of the page kept, and what cannot be read', () => {
    const store = memoryStore();
    createCardMemory(store, 'build-1').remember('apps', [{ name: 'a' }], new Date());
    store.setItem('hubora.card:usage', '{not json');
    const next = createCardMemory(store, 'build-2');
    expect(next.recall('apps')).toBeNull();
    expect(next.recall('usage')).toBeNull();
    expect(store.keys()).toEqual([]);
  });

  it('keeps no large or unwritable data, and leaves no old copy behind it', () => {
    const store = memoryStore(2_000);
    const memory = createCardMemory(store, 'b');
    memory.remember('news:a', ['small'], new Date());
    memory.remember('news:a', ['x'.repeat(150_000)], new Date());
    expect(memory.recall('news:a')).toBeNull();
    memory.remember('recent', ['small'], new Date());
    memory.remember('recent', ['y'.repeat(5_000)], new Date());
    expect(memory.recall('recent')).toBeNull();
  });

  it('forgets the oldest cards past 32, never other keys', () => {
    const store = memoryStore();
    store.setItem('hubora.settings', '{}');
    const memory = createCardMemory(store, 'b');
    for (let n = 0; n < 40; n++) memory.remember(`github:user${n}`, n, new Date(2026, 0, 1, 0, n));
    expect(memory.recall('github:user39')?.data).toBe(39);
    expect(memory.recall('github:user8')?.data).toBe(8);
    expect(memory.recall('github:user7')).toBeNull();
    expect(store.getItem('hubora.settings')).toBe('{}');
  });
});
