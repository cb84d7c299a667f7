import { describe, expect, it, vi } from 'vitest';
import { SETTINGS_KEY } from '../lib/settingsSync';
import { createSettingsStore } from './settingsStore';

const CATALOG = [{ id: 'system', visible: true }];

function setup(stored?: string) {
  const store = new Map<string, string>(stored ? [[SETTINGS_KEY, stored]] : []);
  const changed = vi.fn();
  const settings = createSettingsStore(
    {
      getItem: (k) => store.get(k) ?? null,
      setItem: (k, v) => void store.set(k, v),
      removeItem: (k) => void store.delete(k),
    },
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

  it('applies an edit to the newest stored copy, keeping what another tab changed meanwhile', () => {
    const t = setup('{"theme":"light","clock24h":true,"widgets":[{"id":"system","settings":{"a":1}}]}');
    // Another tab turns the 24-hour clock off and edits the widget after this tab read the settings.
    t.store.set(
      SETTINGS_KEY,
      '{"theme":"light","clock24h":false,"widgets":[{"id":"system","settings":{"a":1,"b":2}}]}',
    );
    t.settings.setWidgetSettings('system', { a: 1, c: 0 }, { a: 5, c: 0 });
    const stored = JSON.parse(t.store.get(SETTINGS_KEY)!);
    expect(stored.clock24h).toBe(false);
    expect(stored.widgets[0].settings).toEqual({ a: 5, b: 2 });
    expect(t.settings.get().clock24h).toBe(false);
  });

  it('shows what another tab stored', () => {
    const t = setup('{"theme":"light"}');
    t.settings.storedElsewhere('{"theme":"dark"}');
    t.settings.storedElsewhere(null);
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
