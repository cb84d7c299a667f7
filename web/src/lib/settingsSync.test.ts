import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AgentHttp } from './agentHttp';
import { browserTimers } from './timers';
import { createSettingsSync, SETTINGS_KEY, SYNC_BASE_KEY, SYNC_PENDING_KEY, SYNC_TS_KEY } from './settingsSync';

const NOW = 1_700_000_000_000;
const LOCAL_TS = NOW - 60_000;

interface Call {
  method: string;
  path: string;
  body?: unknown;
}

function setup(opts: { remote?: unknown; local?: string | null; port?: number | null; pending?: boolean } = {}) {
  const calls: Call[] = [];
  const store = new Map<string, string>();
  if (opts.local !== null) store.set(SETTINGS_KEY, opts.local ?? '{"theme":"dark"}');
  store.set(SYNC_TS_KEY, String(LOCAL_TS));
  store.set(SYNC_BASE_KEY, 'base');
  if (opts.pending) store.set(SYNC_PENDING_KEY, '1');
  let port: number | null = opts.port === undefined ? 8766 : opts.port;
  let postAnswer: unknown = { ok: true };
  const http: AgentHttp = {
    get: async (path) => {
      calls.push({ method: 'GET', path });
      return opts.remote ?? {};
    },
    post: async () => null,
    request: async (path, options) => {
      calls.push({ method: options?.method ?? 'GET', path, body: options?.body });
      return postAnswer === null ? null : { status: 200, body: postAnswer };
    },
  };
  const applied: string[] = [];
  const sync = createSettingsSync({
    http,
    getPort: () => port,
    storage: {
      getItem: (k) => store.get(k) ?? null,
      setItem: (k, v) => void store.set(k, v),
      removeItem: (k) => void store.delete(k),
    },
    timers: browserTimers,
    onRemote: (blob) => applied.push(blob),
    merge: (base, mine, theirs) => `${base}+${mine}+${theirs}`,
  });
  return {
    sync,
    calls,
    store,
    applied,
    posts: () => calls.filter((c) => c.method === 'POST'),
    async setPort(p: number | null) {
      port = p;
      sync.portChanged();
      await vi.advanceTimersByTimeAsync(0);
    },
    failPosts(answer: unknown) {
      postAnswer = answer;
    },
    async edit(blob: string) {
      store.set(SETTINGS_KEY, blob);
      sync.changed();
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
    const t = setup({ remote: { ts: LOCAL_TS + 1, blob: '{"theme":"light"}' }, port: null });
    await t.setPort(8766);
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
    const t = setup({ remote, port: null });
    await t.setPort(8766);
    expect(t.applied).toEqual([]);
    expect(t.store.get(SETTINGS_KEY)).toBe('{"theme":"dark"}');
    expect(t.posts()).toEqual([{ method: 'POST', path: '/v1/data', body: { ts: NOW, blob: '{"theme":"dark"}' } }]);
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(NOW));
  });

  it('posts nothing when the page has no settings of its own yet', async () => {
    const t = setup({ local: null, remote: {}, port: null });
    await t.setPort(8766);
    expect(t.calls).toEqual([{ method: 'GET', path: '/v1/data' }]);
  });

  it('sends a burst of changes once, 1200 ms after the last one, with the latest settings', async () => {
    const t = setup({ port: null });
    await t.setPort(8766);
    const initialPosts = t.posts().length;
    for (const theme of ['a', 'b', 'c']) {
      await t.edit(theme);
      await vi.advanceTimersByTimeAsync(1000);
    }
    expect(t.posts()).toHaveLength(initialPosts);
    await vi.advanceTimersByTimeAsync(200);
    expect(t.posts()).toHaveLength(initialPosts + 1);
    expect(t.posts().at(-1)!.body).toEqual({ ts: NOW + 3200, blob: 'c' });
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });

  it('sends an edit made while the agent was away as soon as it is back, however long that takes', async () => {
    const t = setup({ port: null });
    await t.setPort(8766);
    await t.setPort(null);
    await t.edit('offline edit');
    await vi.advanceTimersByTimeAsync(120_000);
    expect(t.posts()).toHaveLength(1);
    expect(t.store.get(SYNC_PENDING_KEY)).toBe('1');
    await t.setPort(8767);
    expect(t.posts().at(-1)!.body).toEqual({ ts: NOW + 120_000, blob: 'offline edit' });
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });

  it.each([
    ['refused', { ok: false }],
    ['lost', null],
  ])('keeps an edit whose post was %s pending and sends it again on the next contact', async (_name, answer) => {
    const t = setup({ port: null });
    await t.setPort(8766);
    t.failPosts(answer);
    await t.edit('edit');
    await vi.advanceTimersByTimeAsync(1200);
    expect(t.store.get(SYNC_PENDING_KEY)).toBe('1');
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(NOW));
    t.failPosts({ ok: true });
    await t.setPort(null);
    await t.setPort(8766);
    expect(t.posts().at(-1)!.body).toEqual({ ts: NOW + 1200, blob: 'edit' });
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });

  it('merges unsent edits into a newer agent copy instead of dropping either', async () => {
    const t = setup({ remote: { ts: LOCAL_TS + 5, blob: 'theirs' }, local: 'mine', pending: true, port: null });
    await t.setPort(8766);
    expect(t.applied).toEqual(['base+mine+theirs']);
    expect(t.posts().map((p) => p.body)).toEqual([{ ts: NOW, blob: 'base+mine+theirs' }]);
    expect(t.store.get(SYNC_BASE_KEY)).toBe('base+mine+theirs');
  });

  it('asks again on a new contact but posts only what is pending', async () => {
    const t = setup({ port: null });
    await t.setPort(8766);
    await t.setPort(null);
    await t.setPort(8766);
    expect(t.calls.map((c) => c.method)).toEqual(['GET', 'POST', 'GET']);
  });
});
