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
import { candidatePorts } from './ports';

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

function setup(visible = true) {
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
    t.last().fail();
    vi.advanceTimersByTime(3000);
    for (let i = 0; i < 3; i++) t.last().fail();
    const before = t.sockets.length;
    vi.advanceTimersByTime(5000);
    expect(t.sockets.length).toBe(before + 1);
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
    expect(t.link.state()).toMatchObject({ source: 'agent', port: 8765 });
    expect(t.demoCount()).toBe(0);
  });

  it('shows the demo when an agent socket closes before sending anything', () => {
    const t = setup();
    t.last().open();
    t.last().fail();
    expect(t.link.state()).toMatchObject({ source: 'demo', port: null });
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

  it('stops the demo as soon as a socket opens', () => {
    const t = setup();
    t.last().fail();
    t.last().fail();
    t.last().fail();
    vi.advanceTimersByTime(5000);
    expect(t.source()).toBe('demo');
    t.last().open();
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

describe('candidate ports', () => {
  it.each([
    [
      'the agent’s own page on another port',
      { protocol: 'http:', hostname: '127.0.0.1', port: '9123' },
      [9123, 8765, 8766, 8767],
    ],
    [
      'the agent’s own page on a usual port',
      { protocol: 'http:', hostname: 'localhost', port: '8766' },
      [8766, 8765, 8767],
    ],
    ['a page hosted elsewhere', { protocol: 'https:', hostname: 'hubora.app', port: '' }, [8765, 8766, 8767]],
    ['a page opened from a file', { protocol: 'file:', hostname: '', port: '' }, [8765, 8766, 8767]],
  ])('%s', (_name, where, ports) => {
    expect(candidatePorts(where)).toEqual(ports);
  });
});
