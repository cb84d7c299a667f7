// The browser tests: the built page against the real agent, as a user gets it.
import assert from 'node:assert/strict';
import { hostname, totalmem } from 'node:os';
import {
  EARLIER_DEFAULTS,
  ELSEWHERE_ARGS,
  launchBrowser,
  PAGE_PORTS,
  portInUse,
  screenshot,
  seedSettings,
  serveDist,
  waitFor,
  waitForSource,
  withAgent,
} from './harness.mjs';

/** A port outside the page's three, for serving the page without an agent. */
const STATIC_PORT = 8790;

/** The first snapshot the agent streams, read in the page with the browser's own WebSocket. */
function firstSnapshot(page, port) {
  return page.evaluate(
    (p) =>
      new Promise((resolve, reject) => {
        const ws = new WebSocket(`ws://127.0.0.1:${p}/v1/stats`);
        const timer = setTimeout(() => reject(new Error('no snapshot within 10 s')), 10000);
        ws.onmessage = (event) => {
          clearTimeout(timer);
          ws.close();
          resolve(JSON.parse(event.data));
        };
        ws.onerror = () => reject(new Error('stats socket failed'));
      }),
    port,
  );
}

async function agentData(port) {
  const res = await fetch(`http://127.0.0.1:${port}/v1/data`);
  return JSON.parse(await res.text());
}

async function ensurePagePortsFree() {
  for (const port of PAGE_PORTS) {
    assert.equal(
      await portInUse(port),
      false,
      `port ${port} is busy; stop whatever listens there before the browser tests`,
    );
  }
}

export const cases = [
  {
    name: 'the agent serves the start page',
    async run() {
      await withAgent({ settings: EARLIER_DEFAULTS }, async ({ agent, page }) => {
        const res = await page.goto(agent.url);
        assert.equal(res.status(), 200);
        assert.match(res.headers()['content-type'], /^text\/html/);
        assert.equal(await page.title(), 'Hubora');
        await page.waitForSelector('[data-testid="system-widget"]');
        assert.ok(await page.isVisible('input[type="search"]'));
      });
    },
  },
  {
    name: 'shows live figures of this computer, light and dark',
    async run() {
      await withAgent({ settings: EARLIER_DEFAULTS }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await waitForSource(page, 'agent');
        const snap = await firstSnapshot(page, agent.port);
        assert.equal(snap.memTotal, totalmem(), 'memTotal is this machine’s');
        assert.equal(snap.hostName, hostname());
        await waitFor(
          'the CPU model on the widget',
          async () => (await page.textContent('[data-testid="cpu-name"]')) === (snap.cpuName || '알 수 없는 프로세서'),
        );
        await waitFor('a CPU figure', async () => /^\d+%$/.test(await page.textContent('[data-testid="cpu-usage"]')));
        await waitFor(
          'a network rate',
          async () => /\/s$/.test(await page.textContent('[data-testid="net-rx"]')),
          15000,
        );
        // A few more samples so the graph in the screenshots shows a line, not a dot.
        await waitFor(
          'a drawn throughput graph',
          async () => ((await page.getAttribute('.net-line-rx', 'd')) ?? '').split('L').length >= 5,
          20000,
          250,
        );
        assert.match(await page.textContent('[data-testid="system-widget"]'), new RegExp(snap.hostName));
        await screenshot(page, 'live-light');
        await page.emulateMedia({ colorScheme: 'dark' });
        await waitFor('the dark theme', async () => (await page.getAttribute('html', 'data-theme')) === 'dark');
        await screenshot(page, 'live-dark');
      });
    },
  },
  {
    name: 'finds the agent on the second port when the first is taken',
    async run() {
      await withAgent({ occupy: [8765], expectedPort: 8766, settings: EARLIER_DEFAULTS }, async ({ agent, page }) => {
        const agentRequests = [];
        page.on('request', (req) => {
          const url = new URL(req.url());
          if (url.pathname.startsWith('/v1/') && !url.pathname.startsWith('/v1/stats')) agentRequests.push(url.port);
        });
        await page.goto(`${agent.url}#agent`);
        await waitForSource(page, 'agent');
        await waitFor('the agent tab to show port 8766', async () =>
          /8766/.test(await page.textContent('[data-testid="agent-connection"]')),
        );
        await waitFor('the agent version', async () =>
          /버전 \d+\.\d+/.test(await page.textContent('[data-testid="agent-version"]')),
        );
        assert.ok(agentRequests.length > 0, 'the page asked the agent something');
        assert.deepEqual([...new Set(agentRequests)], ['8766']);
      });
    },
  },
  {
    name: 'survives an agent restart: reconnecting, then live again',
    async run() {
      await withAgent({ settings: EARLIER_DEFAULTS }, async ({ agent, page, restart }) => {
        await page.goto(agent.url);
        await waitForSource(page, 'agent');
        await waitFor('a first snapshot', async () =>
          /^\d+%$/.test(await page.textContent('[data-testid="cpu-usage"]')),
        );
        await agent.stop();
        await waitForSource(page, 'reconnecting', 10000);
        assert.match(await page.textContent('[data-testid="cpu-usage"]'), /^\d+%$/, 'the last figures stay on screen');
        await screenshot(page, 'reconnecting');
        await restart();
        await waitForSource(page, 'agent', 20000);
      });
    },
  },
  {
    name: 'falls back to demo figures without an agent',
    async run() {
      await ensurePagePortsFree();
      const server = await serveDist(STATIC_PORT);
      const browser = await launchBrowser({ width: 420, height: 900, args: ELSEWHERE_ARGS });
      try {
        const page = await browser.page();
        await seedSettings(page, EARLIER_DEFAULTS);
        // As from the vendor's site: a page no agent served looks for one and shows made-up figures.
        await page.goto(server.elsewhereUrl);
        await waitForSource(page, 'demo', 8000);
        assert.match(await page.textContent('[data-testid="system-widget"]'), /데모/);
        await screenshot(page, 'demo-narrow');
        assert.deepEqual(browser.errors, []);
      } finally {
        await browser.close();
        await server.close();
      }
    },
  },
  {
    name: 'sends settings changes to the agent',
    async run() {
      await withAgent({ settings: EARLIER_DEFAULTS }, async ({ agent, page }) => {
        await page.goto(`${agent.url}#settings`);
        await waitForSource(page, 'agent');
        await page.getByRole('radio', { name: '어둡게' }).click();
        const doc = await waitFor(
          'the agent to hold the dark theme',
          async () => {
            const data = await agentData(agent.port);
            return typeof data.blob === 'string' && JSON.parse(data.blob).theme === 'dark' ? data : null;
          },
          10000,
          250,
        );
        assert.equal(typeof doc.ts, 'number');
        // The agent has stored the document before its answer reaches the page, which then notes the time.
        await waitFor(
          'the page to note the time the agent acknowledged',
          async () => (await page.evaluate(() => localStorage.getItem('hubora-sync-ts'))) === String(doc.ts),
          5000,
        );
      });
    },
  },
  {
    name: 'takes newer settings from the agent',
    async run() {
      await withAgent({}, async ({ agent, page }) => {
        const blob = JSON.stringify({ theme: 'dark', name: '하늘', clock24h: true, engine: 'naver', widgets: [] });
        const ts = Date.now() + 60_000;
        const stored = await fetch(`http://127.0.0.1:${agent.port}/v1/data`, {
          method: 'POST',
          headers: { 'Content-Type': 'application/json' },
          body: JSON.stringify({ ts, blob }),
        });
        assert.deepEqual(JSON.parse(await stored.text()), { ok: true });
        await page.goto(agent.url);
        await waitFor(
          'the greeting from the agent’s settings',
          async () => /하늘님/.test(await page.textContent('.greeting')),
          25000,
        );
        assert.equal(await page.getAttribute('html', 'data-theme'), 'dark');
        assert.equal(await page.evaluate(() => localStorage.getItem('hubora-v2')), blob);
        assert.equal(await page.evaluate(() => localStorage.getItem('hubora-sync-ts')), String(ts));
        assert.match(await page.getAttribute('input[type="search"]', 'aria-label'), /네이버/);
      });
    },
  },
  {
    name: 'opens the settings panel from #settings and #agent and clears the fragment',
    async run() {
      await withAgent({ settings: EARLIER_DEFAULTS }, async ({ agent, page }) => {
        for (const [fragment, tab] of [
          ['#settings', 'appearance'],
          ['#agent', 'agent'],
        ]) {
          await page.goto(`${agent.url}${fragment}`);
          await page.waitForSelector('dialog[open]');
          assert.equal(await page.getAttribute('[role="tabpanel"]', 'data-tab'), tab);
          assert.equal(await page.evaluate(() => location.hash), '');
          await page.keyboard.press('Escape');
          await page.waitForSelector('dialog[open]', { state: 'detached' });
        }
      });
    },
  },
];
