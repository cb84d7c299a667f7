// Processes and servers the browser tests need: the real agent with a throw-away
// profile, a listener that squats on a port, a static server for the built page,
// and Debian's Chromium driven by playwright-core.
import { spawn } from 'node:child_process';
import {
  createReadStream,
  existsSync,
  mkdirSync,
  mkdtempSync,
  rmSync,
  statSync,
  writeFileSync,
  chmodSync,
} from 'node:fs';
import { createHash } from 'node:crypto';
import { lookup } from 'node:dns/promises';
import { createServer } from 'node:http';
import net from 'node:net';
import { hostname, tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

const WEB_DIR = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const DIST_DIR = join(WEB_DIR, 'dist');
export const ARTIFACTS_DIR = join(WEB_DIR, 'e2e', 'artifacts');
export const AGENT_BIN = resolve(WEB_DIR, process.env.AGENT_BIN ?? '../build/linux-asan/hubora-agent');
export const CHROMIUM_BIN = process.env.CHROMIUM_BIN ?? '/usr/bin/chromium';
/** The page only ever looks on these three ports, so the tests use them too. */
export const PAGE_PORTS = [8765, 8766, 8767];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function waitFor(what, check, timeoutMs = 10000, everyMs = 100) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
    await sleep(everyMs);
  }
}

export function tempDir(prefix) {
  return mkdtempSync(join(tmpdir(), `hubora-e2e-${prefix}-`));
}

/** Whether anything accepts connections on the port right now. */
export function portInUse(port) {
  return new Promise((done) => {
    const socket = net.connect({ host: '127.0.0.1', port });
    socket.once('connect', () => {
      socket.destroy();
      done(true);
    });
    socket.once('error', () => done(false));
  });
}

/** A bare TCP listener that hangs up on everyone: the port is taken but is no agent. */
export async function occupyPort(port) {
  const server = net.createServer((socket) => socket.destroy());
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  return { close: () => new Promise((ok) => server.close(() => ok())) };
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
};

/**
 * A name for the page's host that is no loopback address, so the page behaves as it does on the
 * vendor's site (it looks for the agent on the usual ports); `ELSEWHERE_ARGS` make Chromium
 * resolve it to this computer.
 */
export const ELSEWHERE_HOST = 'hubora.test';
export const ELSEWHERE_ARGS = [`--host-resolver-rules=MAP ${ELSEWHERE_HOST} 127.0.0.1`];

/** The text of an agent's WebSocket handshake answer for a request's key. */
function acceptKey(key) {
  return createHash('sha1').update(`${key}258EAFA5-E914-47A0-95CA-C5AB0DC11B85`).digest('base64');
}

/**
 * Serves the built page the way the agent does, for the tests that run without one. With `api`,
 * the server also stands in for an agent: `api(request)` answers every /v1/ request
 * ({ status, body }), and a statistics stream is accepted and closed at once without a message,
 * as an agent does for a caller it refuses. Every /v1/ request is kept in `apiRequests`.
 */
export async function serveDist(port, { api } = {}) {
  if (!existsSync(join(DIST_DIR, 'index.html'))) throw new Error('web/dist is missing: run "npm run build" first');
  const apiRequests = [];
  const server = createServer((req, res) => {
    if (api && req.url.startsWith('/v1/')) {
      apiRequests.push({ method: req.method, path: req.url });
      const answer = api(req);
      res.writeHead(answer.status, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
      res.end(answer.body);
      return;
    }
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    let file = normalize(join(DIST_DIR, path));
    if (!file.startsWith(DIST_DIR + sep) || !existsSync(file) || !statSync(file).isFile())
      file = join(DIST_DIR, 'index.html');
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    createReadStream(file).pipe(res);
  });
  server.on('upgrade', (req, socket) => {
    apiRequests.push({ method: 'WEBSOCKET', path: req.url });
    socket.end(
      'HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
        `Sec-WebSocket-Accept: ${acceptKey(req.headers['sec-websocket-key'])}\r\n\r\n` +
        '\x88\x00',
      'latin1',
    );
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    /** The same page as if hosted elsewhere (see ELSEWHERE_HOST). */
    elsewhereUrl: `http://${ELSEWHERE_HOST}:${port}/`,
    apiRequests,
    close: () =>
      new Promise((ok) => {
        server.closeAllConnections();
        server.close(() => ok());
      }),
  };
}

/** A profile for the agent: its data folder with the first-start work marked done. */
export function agentProfile() {
  const root = tempDir('agent');
  const localAppData = join(root, 'LocalAppData');
  mkdirSync(join(localAppData, 'Hubora'), { recursive: true });
  // Without these the agent would switch autostart on and open a browser at start.
  writeFileSync(join(localAppData, 'Hubora', 'first_run_done'), '1');
  writeFileSync(join(localAppData, 'Hubora', 'autostart_init'), '1');
  // Anything the agent still tries to open lands here instead of a real desktop.
  const bin = join(root, 'bin');
  mkdirSync(bin);
  writeFileSync(join(bin, 'xdg-open'), '#!/bin/sh\nexit 0\n');
  chmodSync(join(bin, 'xdg-open'), 0o755);
  // The agent's temporary folder is a clean-up target: keep it apart from its data and the stubs.
  const tmp = join(root, 'tmp');
  mkdirSync(tmp);
  return { root, localAppData, bin, tmp, remove: () => rmSync(root, { recursive: true, force: true }) };
}

async function answers(port) {
  try {
    const res = await fetch(`http://127.0.0.1:${port}/v1/agent`, { signal: AbortSignal.timeout(1000) });
    await res.text();
    return true;
  } catch {
    return false;
  }
}

async function answeringPort(ports) {
  for (const port of ports) if (await answers(port)) return port;
  return null;
}

/**
 * Starts the real agent on the page's ports and waits until it answers on one
 * of them; the port it took is in the result.
 */
export async function startAgent(profile, extraEnv = {}) {
  if (!existsSync(AGENT_BIN)) throw new Error(`agent binary not found at ${AGENT_BIN} (set AGENT_BIN)`);
  const env = {
    ...process.env,
    LOCALAPPDATA: profile.localAppData,
    HOME: profile.root,
    XDG_DATA_HOME: join(profile.root, 'xdg-data'),
    XDG_CONFIG_HOME: join(profile.root, 'xdg-config'),
    // The machine's own programs and icons stay out of every page the tests see.
    XDG_DATA_DIRS: join(profile.root, 'xdg-data-dirs'),
    TMPDIR: profile.tmp,
    HUBORA_PORTS: PAGE_PORTS.join(','),
    PATH: `${profile.bin}:${process.env.PATH}`,
    ASAN_OPTIONS: process.env.ASAN_OPTIONS ?? 'detect_leaks=0',
    ...extraEnv,
  };
  const child = spawn(AGENT_BIN, [], { env, cwd: profile.root, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  const exited = new Promise((ok) => child.once('exit', (code, signal) => ok({ code, signal })));
  let gone = null;
  void exited.then((how) => (gone = how));
  let port;
  try {
    port = await waitFor(
      'the agent to answer',
      async () => {
        if (gone) throw new Error(`agent exited (${JSON.stringify(gone)}): ${output.slice(-2000)}`);
        // The agent names its address when it is ready; trust that over probing, since another
        // run on this machine may answer on one of the ports too.
        const said = /serving http:\/\/127\.0\.0\.1:(\d+)\//.exec(output);
        if (said) return (await answers(Number(said[1]))) ? Number(said[1]) : null;
        return answeringPort(env.HUBORA_PORTS.split(',').map(Number));
      },
      20000,
      150,
    );
  } catch (error) {
    child.kill('SIGKILL');
    await exited;
    throw error;
  }
  return {
    port,
    url: `http://127.0.0.1:${port}/`,
    output: () => output,
    async stop() {
      if (gone) return;
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    },
  };
}

/** Debian's Chromium, headless, on a fresh profile; never a downloaded browser. */
export async function launchBrowser({
  colorScheme = 'light',
  width = 1366,
  height = 900,
  timezoneId = 'Asia/Seoul',
  args = [],
  // The page's service worker stays out of the tests that do not look at it: they route requests
  // in the page, and a new tab opened from the worker's copy would hide a fault of the agent's.
  serviceWorkers = 'block',
} = {}) {
  if (!existsSync(CHROMIUM_BIN)) throw new Error(`chromium not found at ${CHROMIUM_BIN}`);
  const profileDir = tempDir('chromium');
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: CHROMIUM_BIN,
    headless: true,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...args,
    ],
    viewport: { width, height },
    serviceWorkers,
    colorScheme,
    locale: 'ko-KR',
    timezoneId,
  });
  const errors = [];
  context.on('weberror', (e) => errors.push(e.error().message));
  return {
    context,
    errors,
    async page() {
      const page = context.pages()[0] ?? (await context.newPage());
      return page;
    },
    async close() {
      await context.close();
      rmSync(profileDir, { recursive: true, force: true });
    },
  };
}

export async function screenshot(page, name) {
  mkdirSync(ARTIFACTS_DIR, { recursive: true });
  await page.screenshot({ path: join(ARTIFACTS_DIR, `${name}.png`), fullPage: true });
}

/** The data-source the system widget shows: agent, reconnecting, demo or searching. */
export function widgetSource(page) {
  return page.getAttribute('[data-testid="system-widget"]', 'data-source');
}

export async function waitForSource(page, source, timeoutMs = 15000) {
  await waitFor(
    `the system widget to show "${source}"`,
    async () => (await widgetSource(page)) === source,
    timeoutMs,
    200,
  );
}

/** Thrown by a test that cannot run yet; the runner reports it as skipped, never as passed. */
export class Skip extends Error {
  constructor(reason) {
    super(reason);
    this.skip = true;
  }
}

/**
 * Skips the calling test while the agent still answers a route with its
 * unknown-route 404, so a widget's tests start running the day its route lands.
 */
export async function requireRoute(port, path) {
  const res = await fetch(`http://127.0.0.1:${port}${path}`);
  const text = await res.text();
  if (res.status === 404 && text.replace(/\s/g, '') === '{"error":"notfound"}') {
    throw new Skip(`the agent does not serve ${path.split('?')[0]} yet`);
  }
}

/** Whether the agent upgrades a statistics request to a WebSocket. */
function streamsStatistics(port) {
  return new Promise((done) => {
    const socket = net.connect({ host: '127.0.0.1', port }, () => {
      socket.write(
        `GET /v1/stats HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
          'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n',
      );
    });
    let head = '';
    const finish = (ok) => {
      socket.destroy();
      done(ok);
    };
    socket.setTimeout(3000, () => finish(false));
    socket.on('data', (chunk) => {
      head += chunk;
      if (head.includes('\r\n')) finish(/^HTTP\/1\.1 101/.test(head));
    });
    socket.on('error', () => finish(false));
    socket.on('close', () => finish(false));
  });
}

/**
 * Skips the calling test unless the agent already has what the page needs for
 * it: the statistics stream (the page finds the agent through it) and each of
 * the given routes.
 */
export async function requireAgentParts(port, routes) {
  if (!(await streamsStatistics(port)))
    throw new Skip('the agent does not stream statistics yet, so the page cannot find it');
  for (const route of routes) await requireRoute(port, route);
}

/**
 * This computer under its own name, with the address the name resolves to. The page neither
 * loads nor links addresses on loopback or localhost that come as content, so pictures and pages
 * that feeds and previews name use this name: the agent and Chromium resolve it like any other
 * host. Null when the name is missing, is itself a loopback spelling, or does not resolve.
 */
async function ownName() {
  const name = hostname().toLowerCase();
  if (!name || net.isIP(name) || name === 'localhost' || name.endsWith('.localhost')) return null;
  try {
    const { address } = await lookup(name, { family: 4 });
    return { name, address };
  } catch {
    return null;
  }
}

/** The fake services' address under this computer's own name, for pictures and pages named as content. */
export function contentBase(upstream) {
  if (!upstream.contentUrl) throw new Skip(`this computer's name (${hostname()}) does not lead back to it`);
  return upstream.contentUrl;
}

/**
 * A stand-in for the outside services the agent relays: plain HTTP on a free
 * loopback port. `handle(request)` gets { method, path, query, headers, body } and
 * returns { status, type, body, delayMs } (or a string for a 200 JSON answer).
 * Every request is kept in `requests` so tests can check what the agent sent.
 * `contentUrl` reaches the same server under this computer's name (see contentBase);
 * `fetchAllow` lets the agent fetch from it under either address.
 */
export async function startFakeUpstream(handle) {
  const requests = [];
  const listener = (req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', async () => {
      const url = new URL(req.url, 'http://x');
      const request = {
        method: req.method,
        path: url.pathname,
        query: Object.fromEntries(url.searchParams),
        headers: req.headers,
        body: Buffer.concat(chunks).toString('utf8'),
      };
      requests.push(request);
      let answer;
      try {
        answer = (await handle(request)) ?? { status: 404, body: '{}' };
      } catch (error) {
        answer = { status: 500, body: String(error) };
      }
      if (typeof answer === 'string') answer = { body: answer };
      if (answer.delayMs) await sleep(answer.delayMs);
      if (res.destroyed) return;
      res.writeHead(answer.status ?? 200, { 'Content-Type': answer.type ?? 'application/json; charset=utf-8' });
      res.end(answer.body ?? '');
    });
  };
  const listen = (server, port, host) =>
    new Promise((ok, fail) => {
      server.once('error', fail);
      server.listen(port, host, ok);
    });
  const servers = [createServer(listener)];
  await listen(servers[0], 0, '127.0.0.1');
  const port = servers[0].address().port;
  const own = await ownName();
  let contentUrl = own && `http://${own.name}:${port}`;
  if (own && own.address !== '127.0.0.1') {
    // The name leads to another address of this computer: the same service listens there too.
    const second = createServer(listener);
    contentUrl = await listen(second, port, own.address).then(
      () => (servers.push(second), contentUrl),
      () => null,
    );
  }
  return {
    url: `http://127.0.0.1:${port}`,
    contentUrl,
    fetchAllow: `localhost:${port}`,
    requests,
    close: () =>
      Promise.all(
        servers.map(
          (server) =>
            new Promise((ok) => {
              server.closeAllConnections();
              server.close(() => ok());
            }),
        ),
      ),
  };
}

/** The agent's day text for n days ago: the local calendar date, as the agent computes it. */
export function dayText(daysAgo = 0) {
  const d = new Date(Date.now() - daysAgo * 24 * 3600 * 1000);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

/** Pictures of one widget card, light and dark, for looking at how it came out. */
export async function cardShots(page, widgetId, name) {
  mkdirSync(ARTIFACTS_DIR, { recursive: true });
  const card = page.locator(`[data-widget="${widgetId}"]`);
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    await waitFor(`the ${scheme} theme`, async () => (await page.getAttribute('html', 'data-theme')) === scheme);
    await card.screenshot({ path: join(ARTIFACTS_DIR, `${name}-${scheme}.png`) });
  }
  await page.emulateMedia({ colorScheme: 'light' });
}

/** The agent must take the first free port, even right after an earlier agent left it. */
async function startAgentOn(profile, expectedPort, env) {
  const agent = await startAgent(profile, env);
  if (agent.port !== expectedPort) {
    await agent.stop();
    assert.fail(
      `the agent took port ${agent.port} instead of the free port ${expectedPort} (a listener without address reuse cannot rebind while old connections linger)`,
    );
  }
  return agent;
}

/** Another test run on this machine may hold the page's ports for a while: waits it out. */
export async function waitForPagePorts() {
  await waitFor(
    'the page ports to be free',
    async () => {
      for (const port of PAGE_PORTS) if (await portInUse(port)) return false;
      return true;
    },
    300000,
    1000,
  );
}

/**
 * Puts a settings document into the page's storage before its first load (and
 * only then, so a reload keeps whatever the test changed since).
 */
export async function seedSettings(page, doc) {
  await page.addInitScript((text) => {
    // A blank page before the page's own has no storage of its own.
    if (location.protocol !== 'http:') return;
    if (localStorage.getItem('hubora-v2') === null) localStorage.setItem('hubora-v2', text);
  }, JSON.stringify(doc));
}

/**
 * Runs one scenario with an agent and a browser, and always cleans up both,
 * whatever the scenario does to them. `env` is extra agent environment, or a
 * function of the profile giving it (for variables that name profile folders).
 */
export async function withAgent(
  {
    occupy = [],
    expectedPort = PAGE_PORTS[0],
    colorScheme,
    width,
    timezoneId,
    env = {},
    seed,
    settings,
    needs,
    browserArgs,
    serviceWorkers,
  } = {},
  body,
) {
  await waitForPagePorts();
  const squatters = [];
  const profile = agentProfile();
  let agent = null;
  let browser = null;
  try {
    for (const port of occupy) squatters.push(await occupyPort(port));
    if (seed) await seed(profile);
    const agentEnv = typeof env === 'function' ? env(profile) : env;
    agent = await startAgentOn(profile, expectedPort, agentEnv);
    if (needs) await requireAgentParts(agent.port, needs);
    browser = await launchBrowser({ colorScheme, width, timezoneId, args: browserArgs, serviceWorkers });
    const page = await browser.page();
    if (settings) await seedSettings(page, settings);
    await body({
      agent,
      browser,
      page,
      profile,
      restart: async () => (agent = await startAgentOn(profile, expectedPort, agentEnv)),
    });
    assert.deepEqual(browser.errors, [], 'the page threw errors');
  } finally {
    await browser?.close();
    await agent?.stop();
    for (const s of squatters) await s.close();
    profile.remove();
  }
}

/** Every widget the page has; tests show the ones they look at and hide the rest. */
const WIDGET_IDS = [
  'system',
  'weather',
  'links',
  'apps',
  'pinned',
  'recent',
  'calendar',
  'processes',
  'cleanup',
  'control',
  'startup',
  'usage',
  'notes',
  'todo',
  'websearch',
  'quotes',
  'gemini',
  'news',
  'speedtest',
  'github',
];

/** A settings document showing only the given widgets, in that order, with their settings. */
export function onlyWidgets(shown, extra = {}) {
  const ids = Object.keys(shown);
  return {
    theme: 'system',
    name: '',
    clock24h: true,
    engine: 'google',
    ...extra,
    widgets: [
      ...ids.map((id) => ({ id, visible: true, settings: shown[id] })),
      ...WIDGET_IDS.filter((id) => !ids.includes(id)).map((id) => ({ id, visible: false, settings: {} })),
    ],
  };
}

/**
 * The cards a new user was shown before the page asked which ones: the tests written against
 * that page are given them, as a user who started then still has them.
 */
export const EARLIER_DEFAULTS = onlyWidgets({
  system: {},
  weather: {},
  links: {},
  apps: {},
  pinned: {},
  recent: {},
  calendar: {},
  news: {},
  quotes: {},
  usage: {},
  processes: {},
  notes: {},
  todo: {},
});
