import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { browserTimers } from './timers';
import {
  createStatsLink,
  DEMO_REFRESH_MS,
  isLiveComputer,
  type SocketLike,
  type StatsSource,
  type StatsState,
} from './statsLink';
import type { Snapshot } from './snapshot';
import { agentReach, type AgentReach } from './ports';
import type { Refusal } from './agentRefusal';

class FakeSocket implements SocketLike {
  onopen: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onerror: (() => void) | null = null;
  onclose: (() => void) | null = null;
  closed = false;
  constructor(readonly url: string) {}
  open() {
    this.onopen?.();
  }
  send(data: unknown) {
    this.onmessage?.({ data });
  }
  /** What a browser does for a refused or broken connection. */
  fail() {
    this.onerror?.();
    this.onclose?.();
  }
  close() {
    this.closed = true;
  }
}

const portOf = (url: string) => Number(/:(\d+)\//.exec(url)![1]);
const SAMPLE = JSON.stringify({ cpuUsage: 12.5, cpuName: 'Test CPU', cpuCores: 8, hostName: 'box' });

interface SetupOptions {
  visible?: boolean;
  reach?: AgentReach;
  whyRefused?: (port: number) => Promise<Refusal | null>;
}

function setup({ visible = true, reach, whyRefused }: SetupOptions = {}) {
  const sockets: FakeSocket[] = [];
  const states: StatsState[] = [];
  let demoCount = 0;
  let isVisible = visible;
  const link = createStatsLink({
    openSocket: (url) => {
      const socket = new FakeSocket(url);
      sockets.push(socket);
      return socket;
    },
    timers: browserTimers,
    makeDemo: () => ({ cpuUsage: ++demoCount }) as unknown as Snapshot,
    isVisible: () => isVisible,
    onChange: (state) => states.push(state),
    reach,
    whyRefused,
  });
  link.start();
  return {
    link,
    sockets,
    states,
    last: () => sockets[sockets.length - 1],
    tried: () => sockets.map((s) => portOf(s.url)),
    source: (): StatsSource | null => link.state().source,
    demoCount: () => demoCount,
    setVisible: (v: boolean) => {
      isVisible = v;
    },
  };
}

describe('agent discovery', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('tries the three ports in order, then starts over after five seconds', () => {
    const t = setup();
    t.last().fail();
    t.last().fail();
    t.last().fail();
    expect(t.tried()).toEqual([8765, 8766, 8767]);
    vi.advanceTimersByTime(4999);
    expect(t.sockets).toHaveLength(3);
    vi.advanceTimersByTime(1);
    expect(t.tried()).toEqual([8765, 8766, 8767, 8765]);
    expect(t.sockets[0].url).toBe('ws://127.0.0.1:8765/v1/stats');
  });

  it('waits longer after each round that finds nobody, up to a minute, and starts afresh after a contact', () => {
    const t = setup();
    const waits: number[] = [];
    for (let round = 0; round < 6; round++) {
      for (let i = 0; i < 3; i++) t.last().fail();
      const before = t.sockets.length;
      let waited = 0;
      while (t.sockets.length === before) {
        vi.advanceTimersByTime(1000);
        waited += 1000;
      }
      waits.push(waited);
    }
    expect(waits).toEqual([5000, 10000, 20000, 40000, 60000, 60000]);
    t.last().open();
    t.last().send(SAMPLE);
    t.last().fail();
    vi.advanceTimersByTime(3000);
    for (let i = 0; i < 3; i++) t.last().fail();
    const before = t.sockets.length;
    vi.advanceTimersByTime(5000);
    expect(t.sockets.length).toBe(before + 1);
  });

  it('looks at once when asked while a search waits, then waits the shortest time again', () => {
    const t = setup();
    for (let round = 0; round < 3; round++) {
      for (let i = 0; i < 3; i++) t.last().fail();
      vi.advanceTimersByTime(60000);
    }
    for (let i = 0; i < 3; i++) t.last().fail();
    const before = t.sockets.length;
    t.link.searchNow();
    expect(t.sockets.length).toBe(before + 1);
    // Asking again while a port is being tried opens nothing more.
    t.link.searchNow();
    expect(t.sockets.length).toBe(before + 1);
    for (let i = 0; i < 3; i++) t.last().fail();
    vi.advanceTimersByTime(5000);
    expect(t.sockets.length).toBe(before + 4);
  });

  it('settles on the second port when the first refuses, and never shows the demo', () => {
    const t = setup();
    t.last().fail();
    t.last().open();
    t.last().send(SAMPLE);
    vi.advanceTimersByTime(10000);
    expect(t.tried()).toEqual([8765, 8766]);
    expect(t.link.state()).toMatchObject({ source: 'agent', port: 8766 });
    expect(t.link.state().snapshot?.cpuName).toBe('Test CPU');
    expect(t.demoCount()).toBe(0);
  });

  it('counts an error followed by a close as one failure', () => {
    const t = setup();
    const first = t.last();
    first.onerror?.();
    first.onclose?.();
    first.onclose?.();
    expect(t.tried()).toEqual([8765, 8766]);
  });

  it('keeps the last figures marked reconnecting, then searches again from the first port after three seconds', () => {
    const t = setup();
    t.last().fail();
    t.last().open();
    t.last().send(SAMPLE);
    t.last().fail();
    expect(t.link.state()).toMatchObject({ source: 'reconnecting', port: null });
    expect(t.link.state().snapshot?.cpuUsage).toBe(12.5);
    vi.advanceTimersByTime(2999);
    expect(t.sockets).toHaveLength(2);
    vi.advanceTimersByTime(1);
    expect(t.tried()).toEqual([8765, 8766, 8765]);
    t.last().open();
    t.last().send(SAMPLE);
    expect(t.link.state()).toMatchObject({ source: 'agent', port: 8765 });
    expect(t.demoCount()).toBe(0);
  });

  it('shows the demo when an agent socket closes before sending anything', () => {
    const t = setup();
    t.last().open();
    t.last().fail();
    vi.advanceTimersByTime(3000);
    expect(t.link.state()).toMatchObject({ source: 'demo', port: null });
  });

  it('takes a port only once its figures arrive: a socket closed without a word is no agent', () => {
    const t = setup();
    t.last().open();
    expect(t.link.state()).toMatchObject({ source: null, port: null });
    t.last().fail();
    expect(t.tried()).toEqual([8765, 8766]);
    expect(t.states.every((state) => state.port === null)).toBe(true);
  });

  it('falls back to demo figures three seconds after start and refreshes them only while visible', () => {
    const t = setup();
    vi.advanceTimersByTime(2999);
    expect(t.source()).toBeNull();
    vi.advanceTimersByTime(1);
    expect(t.source()).toBe('demo');
    expect(t.demoCount()).toBe(1);
    vi.advanceTimersByTime(DEMO_REFRESH_MS * 2);
    expect(t.demoCount()).toBe(3);
    t.setVisible(false);
    vi.advanceTimersByTime(DEMO_REFRESH_MS * 4);
    expect(t.demoCount()).toBe(3);
    t.setVisible(true);
    vi.advanceTimersByTime(DEMO_REFRESH_MS);
    expect(t.demoCount()).toBe(4);
  });

  it('stops the demo as soon as the agent’s first figures arrive', () => {
    const t = setup();
    t.last().fail();
    t.last().fail();
    t.last().fail();
    vi.advanceTimersByTime(5000);
    expect(t.source()).toBe('demo');
    t.last().open();
    t.last().send(SAMPLE);
    const made = t.demoCount();
    vi.advanceTimersByTime(DEMO_REFRESH_MS * 5);
    expect(t.demoCount()).toBe(made);
    expect(t.link.state()).toMatchObject({ source: 'agent', port: 8765 });
  });

  it.each([
    ['plain text', 'hello'],
    ['truncated JSON', '{"cpuUsage":'],
    ['a JSON array', '[1,2,3]'],
    ['JSON null', 'null'],
    ['a JSON number', '42'],
    ['binary data', new ArrayBuffer(4)],
  ])('ignores a stream message that is %s', (_name, message) => {
    const t = setup();
    t.last().open();
    t.last().send(SAMPLE);
    const before = t.link.state();
    t.last().send(message);
    expect(t.link.state()).toBe(before);
  });

  it('stops cleanly: closes the socket and schedules nothing more', () => {
    const t = setup();
    const socket = t.last();
    t.link.stop();
    socket.fail();
    vi.advanceTimersByTime(60000);
    expect(socket.closed).toBe(true);
    expect(t.sockets).toHaveLength(1);
    expect(t.source()).toBeNull();
  });
});

describe('live computer', () => {
  it.each([
    ['agent', true],
    ['tauri', true],
    ['reconnecting', false],
    ['demo', false],
    [null, false],
  ] as const)('source %s → %s', (source, live) => {
    expect(isLiveComputer(source)).toBe(live);
  });
});

describe('where the page looks', () => {
  const at = (url: string) => {
    const { protocol, hostname, host, port, origin } = new URL(url);
    return { protocol, hostname, host, port, origin };
  };

  it.each([
    ['the agent’s own page on another port', 'http://127.0.0.1:9123/', [9123], 'http://127.0.0.1:9123'],
    ['the agent’s own page as localhost', 'http://localhost:8766/#agent', [8766], 'http://localhost:8766'],
    ['the agent’s own page over IPv6', 'http://[::1]:8767/', [8767], 'http://[::1]:8767'],
    ['the agent’s own page on the plain http port', 'http://127.0.0.1/', [80], 'http://127.0.0.1'],
  ])('%s: that agent only, at the page’s own origin', (_name, url, ports, origin) => {
    const reach = agentReach(at(url));
    expect(reach).toMatchObject({ own: true, ports });
    expect(reach.origin(ports[0])).toBe(origin);
    expect(reach.statsUrl(ports[0])).toBe(`${origin.replace(/^http/, 'ws')}/v1/stats`);
  });

  it.each([
    ['a page hosted elsewhere', 'https://hubora.app/', false],
    ['a page on a secure local address', 'https://localhost:8765/', false],
    ['a page on a local name that is no loopback', 'http://vm:8765/', false],
    ['the development server', 'http://localhost:5173/', true],
  ])('%s: the usual three ports', (_name, url, developing) => {
    const reach = agentReach(at(url), developing);
    expect(reach).toMatchObject({ own: false, ports: [8765, 8766, 8767] });
    expect(reach.origin(8766)).toBe('http://127.0.0.1:8766');
    expect(reach.statsUrl(8766)).toBe('ws://127.0.0.1:8766/v1/stats');
  });

  it('treats a page opened from a file as hosted elsewhere', () => {
    const where = { protocol: 'file:', hostname: '', host: '', port: '', origin: 'null' };
    expect(agentReach(where).ports).toEqual([8765, 8766, 8767]);
  });
});

describe('the page’s own agent', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const own = agentReach({
    protocol: 'http:',
    hostname: 'localhost',
    host: 'localhost:8766',
    port: '8766',
    origin: 'http://localhost:8766',
  });

  it('looks only on its own port at its own origin, however long the agent stays away', () => {
    const t = setup({ reach: own });
    for (let round = 0; round < 4; round++) {
      t.last().fail();
      vi.advanceTimersByTime(60000);
    }
    t.last().open();
    t.last().send(SAMPLE);
    t.last().fail();
    vi.advanceTimersByTime(3000);
    expect(t.sockets.length).toBeGreaterThan(5);
    expect(new Set(t.sockets.map((s) => s.url))).toEqual(new Set(['ws://localhost:8766/v1/stats']));
    expect(t.source()).toBe('reconnecting');
  });

  it('asks a silent agent why and keeps its answer that it runs for another user', async () => {
    const whyRefused = vi.fn(async (): Promise<Refusal | null> => 'user');
    const t = setup({ reach: own, whyRefused });
    t.last().open();
    t.last().fail();
    await vi.advanceTimersByTimeAsync(3000);
    expect(whyRefused).toHaveBeenCalledWith(8766);
    expect(t.link.state()).toMatchObject({ source: 'demo', port: null, refused: 'user' });
  });

  it('forgets the refusal once its agent sends figures', async () => {
    const t = setup({ reach: own, whyRefused: async () => 'user' });
    t.last().fail();
    await vi.advanceTimersByTimeAsync(5000);
    expect(t.link.state().refused).toBe('user');
    t.last().open();
    t.last().send(SAMPLE);
    expect(t.link.state()).toMatchObject({ source: 'agent', port: 8766, refused: null });
  });

  it('drops a late answer that comes after the agent turned up', async () => {
    let answer: (refused: Refusal | null) => void = () => {};
    const t = setup({ reach: own, whyRefused: () => new Promise((done) => (answer = done)) });
    t.last().fail();
    vi.advanceTimersByTime(5000);
    t.last().open();
    t.last().send(SAMPLE);
    answer('user');
    await vi.advanceTimersByTimeAsync(0);
    expect(t.link.state()).toMatchObject({ source: 'agent', refused: null });
  });

  it('counts an agent that is simply not there as no refusal', async () => {
    const t = setup({ reach: own, whyRefused: async () => null });
    t.last().fail();
    await vi.advanceTimersByTimeAsync(3000);
    expect(t.link.state()).toMatchObject({ source: 'demo', refused: null });
  });
});
