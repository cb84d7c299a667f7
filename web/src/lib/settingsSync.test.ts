import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AgentHttp } from './agentHttp';
import { browserTimers } from './timers';
import { createSettingsSync, SETTINGS_KEY, SYNC_TS_KEY } from './settingsSync';

const NOW = 1_700_000_000_000;
const LOCAL_TS = NOW - 60_000;

interface Call {
  method: 'GET' | 'POST';
  path: string;
  body?: unknown;
}

function setup(opts: { remote?: unknown; local?: string | null; port?: number | null } = {}) {
  const calls: Call[] = [];
  const store = new Map<string, string>();
  if (opts.local !== null) store.set(SETTINGS_KEY, opts.local ?? '{"theme":"dark"}');
  store.set(SYNC_TS_KEY, String(LOCAL_TS));
  let port: number | null = opts.port === undefined ? 8766 : opts.port;
  const http: AgentHttp = {
    get: async (path) => {
      calls.push({ method: 'GET', path });
      return opts.remote ?? {};
    },
    post: async (path, body) => {
      calls.push({ method: 'POST', path, body });
      return { ok: true };
    },
    request: async () => null,
  };
  const applied: string[] = [];
  const sync = createSettingsSync({
    http,
    getPort: () => port,
    storage: { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => void store.set(k, v) },
    timers: browserTimers,
    onRemote: (blob) => applied.push(blob),
  });
  return {
    sync,
    calls,
    store,
    applied,
    posts: () => calls.filter((c) => c.method === 'POST'),
    setPort: (p: number | null) => {
      port = p;
    },
  };
}

describe('settings sync', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(NOW);
  });
  afterEach(() => vi.useRealTimers());

  it('takes the agent copy when it is newer, without sending ours back', async () => {
    const t = setup({ remote: { ts: LOCAL_TS + 1, blob: '{"theme":"light"}' } });
    await t.sync.start();
    expect(t.applied).toEqual(['{"theme":"light"}']);
    expect(t.store.get(SETTINGS_KEY)).toBe('{"theme":"light"}');
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(LOCAL_TS + 1));
    expect(t.posts()).toHaveLength(0);
  });

  it.each([
    ['an equal time', { ts: LOCAL_TS, blob: 'theirs' }],
    ['an older time', { ts: LOCAL_TS - 1, blob: 'theirs' }],
    ['the empty document', {}],
    ['a time written as text', { ts: String(NOW), blob: 'theirs' }],
    ['a blob that is not a string', { ts: NOW, blob: { theme: 'light' } }],
    ['an array', [{ ts: NOW, blob: 'theirs' }]],
    ['no usable answer', null],
  ])('keeps ours and posts it when the agent answers with %s', async (_name, remote) => {
    const t = setup({ remote });
    await t.sync.start();
    expect(t.applied).toEqual([]);
    expect(t.store.get(SETTINGS_KEY)).toBe('{"theme":"dark"}');
    expect(t.posts()).toEqual([{ method: 'POST', path: '/v1/data', body: { ts: NOW, blob: '{"theme":"dark"}' } }]);
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(NOW));
  });

  it('posts nothing when the page has no settings of its own yet', async () => {
    const t = setup({ local: null, remote: {} });
    await t.sync.start();
    expect(t.calls).toEqual([{ method: 'GET', path: '/v1/data' }]);
  });

  it('waits for the agent port, checking every 400 ms', async () => {
    const t = setup({ port: null });
    const started = t.sync.start();
    await vi.advanceTimersByTimeAsync(2000);
    expect(t.calls).toHaveLength(0);
    t.setPort(8767);
    await vi.advanceTimersByTimeAsync(400);
    await started;
    expect(t.calls[0]).toEqual({ method: 'GET', path: '/v1/data' });
  });

  it('gives up after 20 s without an agent and ignores later changes', async () => {
    const t = setup({ port: null });
    const started = t.sync.start();
    await vi.advanceTimersByTimeAsync(20_000);
    await started;
    t.setPort(8765);
    t.sync.changed();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(t.calls).toHaveLength(0);
  });

  it('sends a burst of changes once, 1200 ms after the last one, with the latest settings', async () => {
    const t = setup();
    await t.sync.start();
    const initialPosts = t.posts().length;
    for (const theme of ['a', 'b', 'c']) {
      t.store.set(SETTINGS_KEY, theme);
      t.sync.changed();
      await vi.advanceTimersByTimeAsync(1000);
    }
    expect(t.posts()).toHaveLength(initialPosts);
    await vi.advanceTimersByTimeAsync(200);
    expect(t.posts()).toHaveLength(initialPosts + 1);
    expect(t.posts().at(-1)!.body).toEqual({ ts: NOW + 3200, blob: 'c' });
  });

  it('skips a scheduled post while the agent is away', async () => {
    const t = setup();
    await t.sync.start();
    const before = t.posts().length;
    t.setPort(null);
    t.sync.changed();
    await vi.advanceTimersByTimeAsync(1200);
    expect(t.posts()).toHaveLength(before);
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(NOW));
  });
});
