import { describe, expect, it, vi } from 'vitest';
import { SETTINGS_KEY } from '../lib/settingsSync';
import { createSettingsStore } from './settingsStore';

const CATALOG = [{ id: 'system', visible: true }];

function setup(stored?: string) {
  const store = new Map<string, string>(stored ? [[SETTINGS_KEY, stored]] : []);
  const changed = vi.fn();
  const settings = createSettingsStore(
    { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => void store.set(k, v) },
    CATALOG,
    changed,
  );
  const seen: string[] = [];
  settings.subscribe((doc) => seen.push(doc.theme));
  return { settings, store, changed, seen };
}

describe('settings store', () => {
  it('saves a user change, tells the page and schedules the sync', () => {
    const t = setup('{"theme":"light"}');
    expect(t.settings.get().theme).toBe('light');
    t.settings.update((doc) => ({ ...doc, theme: 'dark' }));
    expect(JSON.parse(t.store.get(SETTINGS_KEY)!).theme).toBe('dark');
    expect(t.seen).toEqual(['dark']);
    expect(t.changed).toHaveBeenCalledTimes(1);
  });

  it('loads the agent copy without sending it back', () => {
    const t = setup();
    t.settings.loadFromAgent('{"theme":"dark"}');
    expect(t.seen).toEqual(['dark']);
    expect(t.changed).not.toHaveBeenCalled();
  });

  it('survives a damaged copy from the agent', () => {
    const t = setup('{"theme":"dark"}');
    t.settings.loadFromAgent('{"theme":');
    expect(t.settings.get().theme).toBe('system');
    expect(t.settings.get().widgets.map((w) => w.id)).toEqual(['system']);
  });
});
