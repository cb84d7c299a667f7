import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AgentAnswer, AgentHttp } from './agentHttp';
import { mergeSettingsText } from './settingsDoc';
import { browserTimers } from './timers';
import {
  createSettingsSync,
  SETTINGS_KEY,
  SYNC_BASE_KEY,
  SYNC_PENDING_KEY,
  SYNC_REV_KEY,
  SYNC_TS_KEY,
  WATCH_INTERVAL_MS,
} from './settingsSync';

const NOW = 1_700_000_000_000;
const LOCAL_TS = NOW - 60_000;

interface Call {
  method: string;
  headers?: Record<string, string>;
  body?: unknown;
}

/**
 * The agent's /v1/data as it behaves: a stored text with a revision that moves on every
 * store, If-Match refused with 412, If-None-Match answered 304. `revisions: false` is an
 * agent from before revisions.
 */
function fakeAgent(stored: unknown = undefined, revisions = true) {
  let text = stored === undefined ? null : JSON.stringify(stored);
  let rev = 1;
  const calls: Call[] = [];
  let refuseStores: unknown = undefined;
  const etag = () => (revisions ? `"${rev}"` : null);
  const answer = (status: number, body: unknown): AgentAnswer => ({ status, body, etag: etag() });
  const request: AgentHttp['request'] = async (_path, options = {}) => {
    const method = options.method ?? 'GET';
    calls.push({ method, headers: options.headers, body: options.body });
    const h = options.headers ?? {};
    if (method === 'GET') {
      if (revisions && h['If-None-Match'] === etag()) return answer(304, null);
      return answer(200, text === null ? {} : JSON.parse(text));
    }
    if (refuseStores !== undefined) return refuseStores === null ? null : answer(200, refuseStores);
    if (revisions && h['If-Match'] !== undefined && h['If-Match'] !== etag())
      return answer(412, { ok: false, error: 'changed' });
    text = JSON.stringify(options.body);
    rev += 1;
    return answer(200, { ok: true });
  };
  const http: AgentHttp = { get: async () => null, post: async () => null, request };
  return {
    http,
    calls,
    posts: () => calls.filter((c) => c.method === 'POST'),
    stored: () => (text === null ? null : (JSON.parse(text) as { ts: number; blob: string })),
    /** Another page's store, made without asking. */
    storeElsewhere(blob: string, ts = NOW) {
      text = JSON.stringify({ ts, blob });
      rev += 1;
    },
    refuseStores(body: unknown) {
      refuseStores = body;
    },
  };
}

type Agent = ReturnType<typeof fakeAgent>;

function page(
  agent: Agent,
  opts: {
    local?: string | null;
    pending?: boolean;
    rev?: string;
    merge?: (b: string | null, m: string, t: string) => string;
  } = {},
) {
  const store = new Map<string, string>();
  if (opts.local !== null) store.set(SETTINGS_KEY, opts.local ?? '{"theme":"dark"}');
  store.set(SYNC_TS_KEY, String(LOCAL_TS));
  store.set(SYNC_BASE_KEY, 'base');
  if (opts.pending) store.set(SYNC_PENDING_KEY, '1');
  if (opts.rev) store.set(SYNC_REV_KEY, opts.rev);
  let port: number | null = null;
  let visible = true;
  const applied: string[] = [];
  let settled = 0;
  const sync = createSettingsSync({
    http: agent.http,
    getPort: () => port,
    storage: {
      getItem: (k) => store.get(k) ?? null,
      setItem: (k, v) => void store.set(k, v),
      removeItem: (k) => void store.delete(k),
    },
    timers: browserTimers,
    isVisible: () => visible,
    onRemote: (blob) => applied.push(blob),
    merge: opts.merge ?? ((base, mine, theirs) => `${base}+${mine}+${theirs}`),
    onSettled: () => settled++,
  });
  return {
    sync,
    store,
    applied,
    settled: () => settled,
    local: () => store.get(SETTINGS_KEY),
    async setPort(p: number | null) {
      port = p;
      sync.portChanged();
      await vi.advanceTimersByTimeAsync(0);
    },
    async setVisible(v: boolean) {
      visible = v;
      sync.visibilityChanged();
      await vi.advanceTimersByTimeAsync(0);
    },
    edit(blob: string) {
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
    const agent = fakeAgent({ ts: LOCAL_TS + 1, blob: '{"theme":"light"}' });
    const t = page(agent);
    await t.setPort(8766);
    expect(t.applied).toEqual(['{"theme":"light"}']);
    expect(t.local()).toBe('{"theme":"light"}');
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(LOCAL_TS + 1));
    expect(t.store.get(SYNC_REV_KEY)).toBe('"1"');
    expect(agent.posts()).toHaveLength(0);
  });

  it('says once that the first exchange has ended, after the agent copy is in', async () => {
    const agent = fakeAgent({ ts: LOCAL_TS + 1, blob: '{"theme":"light"}' });
    const t = page(agent, { local: null });
    expect(t.settled()).toBe(0);
    await t.setPort(8766);
    expect(t.settled()).toBe(1);
    expect(t.local()).toBe('{"theme":"light"}');
    await t.setPort(null);
    await t.setPort(8766);
    expect(t.settled()).toBe(1);
  });

  it.each([
    ['an equal time', { ts: LOCAL_TS, blob: 'theirs' }],
    ['an older time', { ts: LOCAL_TS - 1, blob: 'theirs' }],
    ['the empty document', {}],
    ['a time written as text', { ts: String(NOW), blob: 'theirs' }],
    ['a blob that is not a string', { ts: NOW, blob: { theme: 'light' } }],
    ['an array', [{ ts: NOW, blob: 'theirs' }]],
  ])('on first contact keeps ours and stores it over the revision it saw when the agent has %s', async (_n, remote) => {
    const agent = fakeAgent(remote);
    const t = page(agent);
    await t.setPort(8766);
    expect(t.applied).toEqual([]);
    expect(agent.posts()).toEqual([
      { method: 'POST', headers: { 'If-Match': '"1"' }, body: { ts: NOW, blob: '{"theme":"dark"}' } },
    ]);
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(NOW));
    expect(t.store.get(SYNC_REV_KEY)).toBe('"2"');
  });

  it('stores without a condition on an agent that keeps no revisions', async () => {
    const agent = fakeAgent({}, false);
    const t = page(agent);
    await t.setPort(8766);
    expect(agent.posts()).toEqual([{ method: 'POST', body: { ts: NOW, blob: '{"theme":"dark"}' } }]);
    expect(t.store.has(SYNC_REV_KEY)).toBe(false);
  });

  it('posts nothing when the page has no settings of its own yet', async () => {
    const agent = fakeAgent();
    const t = page(agent, { local: null });
    await t.setPort(8766);
    expect(agent.calls).toEqual([{ method: 'GET', headers: undefined, body: undefined }]);
  });

  it('sends a burst of changes once, 1200 ms after the last one, with the latest settings', async () => {
    const agent = fakeAgent();
    const t = page(agent);
    await t.setPort(8766);
    const before = agent.posts().length;
    for (const theme of ['a', 'b', 'c']) {
      t.edit(theme);
      await vi.advanceTimersByTimeAsync(1000);
    }
    expect(agent.posts()).toHaveLength(before);
    await vi.advanceTimersByTimeAsync(200);
    expect(agent.posts()).toHaveLength(before + 1);
    expect(agent.stored()).toEqual({ ts: NOW + 3200, blob: 'c' });
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });

  it('sends an edit made while the agent was away as soon as it is back, however long that takes', async () => {
    const agent = fakeAgent();
    const t = page(agent);
    await t.setPort(8766);
    await t.setPort(null);
    t.edit('offline edit');
    await vi.advanceTimersByTimeAsync(120_000);
    expect(agent.posts()).toHaveLength(1);
    expect(t.store.get(SYNC_PENDING_KEY)).toBe('1');
    await t.setPort(8767);
    expect(agent.stored()).toEqual({ ts: NOW + 120_000, blob: 'offline edit' });
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });

  it.each([
    ['refused', { ok: false }],
    ['lost', null],
  ])('keeps an edit whose post was %s pending and sends it again on the next contact', async (_n, refusal) => {
    const agent = fakeAgent();
    const t = page(agent);
    await t.setPort(8766);
    agent.refuseStores(refusal);
    t.edit('edit');
    await vi.advanceTimersByTimeAsync(1200);
    expect(t.store.get(SYNC_PENDING_KEY)).toBe('1');
    expect(t.store.get(SYNC_TS_KEY)).toBe(String(NOW));
    agent.refuseStores(undefined);
    await t.setPort(null);
    await t.setPort(8766);
    expect(agent.stored()).toEqual({ ts: NOW + 1200, blob: 'edit' });
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });

  it('merges unsent edits into a newer agent copy instead of dropping either', async () => {
    const agent = fakeAgent({ ts: LOCAL_TS + 5, blob: 'theirs' });
    const t = page(agent, { local: 'mine', pending: true });
    await t.setPort(8766);
    expect(t.applied).toEqual(['base+mine+theirs']);
    expect(agent.stored()?.blob).toBe('base+mine+theirs');
    expect(t.store.get(SYNC_BASE_KEY)).toBe('base+mine+theirs');
  });

  it('asks only whether the revision moved while nothing changed, and never while hidden', async () => {
    const agent = fakeAgent({ ts: LOCAL_TS, blob: '{"theme":"dark"}' });
    const t = page(agent);
    await t.setPort(8766);
    agent.calls.length = 0;
    await vi.advanceTimersByTimeAsync(WATCH_INTERVAL_MS * 4);
    expect(agent.calls).toHaveLength(4);
    expect(agent.calls.every((c) => c.method === 'GET' && c.headers?.['If-None-Match'] === '"2"')).toBe(true);
    await t.setVisible(false);
    agent.calls.length = 0;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(agent.calls).toEqual([]);
    // Shown again, it asks at once.
    agent.storeElsewhere('from elsewhere');
    await t.setVisible(true);
    expect(agent.calls).toHaveLength(1);
    expect(t.applied).toEqual(['from elsewhere']);
  });

  it('follows another browser within one watch interval', async () => {
    const agent = fakeAgent();
    const t = page(agent);
    await t.setPort(8766);
    agent.storeElsewhere('other browser', LOCAL_TS - 1000);
    await vi.advanceTimersByTimeAsync(WATCH_INTERVAL_MS);
    // A revision that moved counts, whatever time the other browser's clock gave it.
    expect(t.applied).toEqual(['other browser']);
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });

  it('after a refused store merges its edit into the newer copy and stores again', async () => {
    const agent = fakeAgent();
    const t = page(agent);
    await t.setPort(8766);
    t.edit('mine');
    await vi.advanceTimersByTimeAsync(1000);
    agent.storeElsewhere('theirs');
    await vi.advanceTimersByTimeAsync(200);
    const statuses = agent.posts().map((p) => p.headers?.['If-Match']);
    expect(statuses).toEqual(['"1"', '"2"', '"3"']);
    expect(agent.stored()?.blob).toBe('{"theme":"dark"}+mine+theirs');
    expect(t.local()).toBe('{"theme":"dark"}+mine+theirs');
    expect(t.store.has(SYNC_PENDING_KEY)).toBe(false);
  });
});

describe('two browsers on one agent', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(NOW);
  });
  afterEach(() => vi.useRealTimers());

  const catalog = [
    { id: 'todo', visible: true },
    { id: 'notes', visible: true },
  ];
  const merge = (b: string | null, m: string, t: string) => mergeSettingsText(b, m, t, catalog);
  const doc = (todos: string[], memo: string) =>
    JSON.stringify({
      theme: 'dark',
      widgets: [
        { id: 'todo', visible: true, settings: { items: todos.map((id) => ({ id, text: id, done: false })) } },
        { id: 'notes', visible: true, settings: { text: memo } },
      ],
    });
  const todosOf = (text: string | undefined) =>
    (JSON.parse(text!) as { widgets: { id: string; settings: { items?: { id: string }[] } }[] }).widgets
      .find((w) => w.id === 'todo')!
      .settings.items!.map((i) => i.id);
  const memoOf = (text: string | undefined) =>
    (JSON.parse(text!) as { widgets: { id: string; settings: { text?: string } }[] }).widgets.find(
      (w) => w.id === 'notes',
    )!.settings.text;

  it('neither undoes the other: a to-do added in one and a memo written in the other both stay', async () => {
    const agent = fakeAgent();
    const a = page(agent, { local: doc(['x'], ''), merge });
    await a.setPort(8765);
    const b = page(agent, { local: null, merge });
    await b.setPort(8765);
    expect(todosOf(b.local())).toEqual(['x']);

    // Both edit before either hears of the other.
    a.edit(doc(['x', 'y'], ''));
    b.edit(doc(['x'], 'memo'));
    await vi.advanceTimersByTimeAsync(1200);
    await vi.advanceTimersByTimeAsync(WATCH_INTERVAL_MS * 2);

    for (const text of [agent.stored()!.blob, a.local(), b.local()]) {
      expect(todosOf(text)).toEqual(['x', 'y']);
      expect(memoOf(text)).toBe('memo');
    }
  });
});
