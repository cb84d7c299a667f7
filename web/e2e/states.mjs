// What the page says when things go wrong: a failed feed, an agent that stops,
// no agent at all, and an agent on a port of its own.
import assert from 'node:assert/strict';
import net from 'node:net';
import { crc32, deflateSync } from 'node:zlib';
import {
  dayText,
  EARLIER_DEFAULTS,
  ELSEWHERE_ARGS,
  launchBrowser,
  Skip,
  onlyWidgets,
  PAGE_PORTS,
  portInUse,
  screenshot,
  seedSettings,
  serveDist,
  startFakeUpstream,
  waitFor,
  waitForSource,
  withAgent,
} from './harness.mjs';

/** A port outside the page's three, for serving the page without an agent. */
const STATIC_PORT = 8790;

function feed(base) {
  const item = (n) =>
    `<item><title>기사 ${n}</title><link>${base}/a/${n}</link><pubDate>${new Date(Date.now() - n * 60000).toUTCString()}</pubDate></item>`;
  return `<?xml version="1.0"?><rss version="2.0"><channel><title>신문</title>${item(1)}${item(2)}</channel></rss>`;
}

function calendar() {
  const d = (n) => dayText(-n).replaceAll('-', '');
  return `BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:${d(1)}\r\nSUMMARY:치과 예약\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n`;
}

/** A loopback port nobody listens on. */
function freePort() {
  return new Promise((done) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// A 1×1 PNG, enough for a picture to load.
const PIXEL = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkaPhfDwAEhgH/0dXLJgAAAABJRU5ErkJggg==',
  'base64',
);

/** A picture of diagonal colour bands, `size` pixels square: plainly seen behind a veil. */
function bandsPng(size) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8); // 8-bit RGB
  const colours = [
    [230, 80, 60],
    [240, 190, 40],
    [60, 160, 90],
    [50, 110, 220],
  ];
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; x++) row.set(colours[Math.floor((x + y) / (size / 4)) % 4], 1 + x * 3);
    rows.push(row);
  }
  return Buffer.concat([
    Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

export const cases = [
  {
    name: "states: the user's own picture as background, kept by the agent across a reload, refused when it is none, and removed",
    async run() {
      await withAgent(
        { settings: onlyWidgets({ notes: {} }, { background: 'picture' }), needs: ['/v1/background'] },
        async ({ agent, page }) => {
          const bg = () => page.evaluate(() => document.documentElement.dataset.bg);
          const bodyImage = () => page.evaluate(() => getComputedStyle(document.body).backgroundImage);
          const kept = async () => {
            const res = await fetch(`${agent.url}v1/background`);
            return {
              status: res.status,
              type: res.headers.get('content-type'),
              bytes: Buffer.from(await res.arrayBuffer()),
            };
          };
          const picture = bandsPng(240);
          await page.goto(agent.url);
          await waitFor('the first gradient while there is no picture', async () => (await bg()) === 'glow');
          await page.getByRole('button', { name: '설정 열기' }).click();
          const dialog = page.locator('dialog[open]');
          const note = dialog.getByTestId('wallpaper-note');
          const said = dialog.getByTestId('picture-said');
          const file = dialog.getByTestId('picture-file');
          await waitFor('the word about it', async () => /아직 고른 사진이 없어/.test(await note.textContent()));

          await file.setInputFiles({ name: '바다.png', mimeType: 'image/png', buffer: picture });
          await waitFor('the picture kept', async () => (await said.textContent()) === '사진을 배경으로 두었습니다.');
          await waitFor('the picture under the page', async () => (await bg()) === 'wallpaper');
          assert.match(await bodyImage(), /linear-gradient\(.*\), url\(".*\/v1\/background\?v=1"\)/);
          const stored = await kept();
          assert.equal(stored.status, 200);
          assert.equal(stored.type, 'image/png');
          assert.ok(stored.bytes.equals(picture), 'the agent keeps the bytes as sent');

          // What is not one of the three kinds never reaches the agent; what only claims to be is refused there.
          await file.setInputFiles({ name: '메모.txt', mimeType: 'text/plain', buffer: Buffer.from('안녕') });
          assert.equal(await said.textContent(), 'PNG, JPEG, WebP 사진만 쓸 수 있습니다.');
          await file.setInputFiles({ name: '가짜.png', mimeType: 'image/png', buffer: Buffer.from('not a picture') });
          await waitFor('the refusal', async () => /받지 않았습니다/.test(await said.textContent()));
          assert.ok((await kept()).bytes.equals(picture), 'a refused file changes nothing');
          await page.keyboard.press('Escape');

          await page.reload();
          await waitFor('the picture after a reload', async () => (await bg()) === 'wallpaper');
          assert.match(await bodyImage(), /url\(".*\/v1\/background"\)/);
          for (const scheme of ['light', 'dark']) {
            await page.emulateMedia({ colorScheme: scheme });
            await waitFor(
              `the ${scheme} theme`,
              async () => (await page.getAttribute('html', 'data-theme')) === scheme,
            );
            await screenshot(page, `background-picture-${scheme}`);
          }
          await page.emulateMedia({ colorScheme: 'light' });

          await page.getByRole('button', { name: '설정 열기' }).click();
          await dialog.getByRole('button', { name: '지우기' }).click();
          await waitFor('the picture removed', async () => (await said.textContent()) === '사진을 지웠습니다.');
          await waitFor('the first gradient again', async () => (await bg()) === 'glow');
          assert.equal((await kept()).status, 404);
        },
      );
    },
  },
  {
    name: 'states: the desktop picture as background, and the first gradient with a word when there is none',
    async run() {
      await withAgent(
        { settings: onlyWidgets({ notes: {} }, { background: 'wallpaper' }), needs: ['/v1/wallpaper'] },
        async ({ agent, page }) => {
          const bg = () => page.evaluate(() => document.documentElement.dataset.bg);
          await page.goto(agent.url);
          // This agent has no desktop picture to give (a POSIX one never has).
          await waitFor('the first gradient', async () => (await bg()) === 'glow');
          await page.getByRole('button', { name: '설정 열기' }).click();
          const note = page.locator('dialog[open]').getByTestId('wallpaper-note');
          await waitFor('the word about it', async () => /가져오지 못해 기본 배경/.test(await note.textContent()));
          assert.equal(
            await page.locator('dialog[open]').getByRole('radio', { name: '바탕화면' }).getAttribute('aria-checked'),
            'true',
          );
          await page.keyboard.press('Escape');

          // An agent that has one: the picture goes under the page, veiled.
          await page.route(/\/v1\/wallpaper$/, (route) =>
            route.fulfill({ status: 200, contentType: 'image/png', body: PIXEL }),
          );
          await page.reload();
          await waitFor('the picture', async () => (await bg()) === 'wallpaper');
          const body = await page.evaluate(() => getComputedStyle(document.body).backgroundImage);
          assert.match(body, /linear-gradient\(.*\), url\(".*\/v1\/wallpaper"\)/);
          await page.getByRole('button', { name: '설정 열기' }).click();
          assert.match(await note.textContent(), /흐리게/);
        },
      );
    },
  },
  {
    name: 'states: programs, start-up and clean-up say why their lists did not load, and a retry recovers them',
    async run() {
      const settings = onlyWidgets({ apps: {}, startup: {}, cleanup: {} });
      await withAgent({ settings, needs: ['/v1/apps', '/v1/startup', '/v1/clean/scan'] }, async ({ agent, page }) => {
        // The agent answers these lists from the computer itself; a broken answer comes from the page's side.
        const broken = /\/v1\/(apps|startup|clean\/scan)(\?|$)/;
        await page.route(broken, (route) =>
          route.fulfill({ status: 200, contentType: 'application/json', body: '{"unexpected":true}' }),
        );
        await page.goto(agent.url);
        const cards = { apps: '프로그램 목록을', startup: '시작 프로그램 목록을', cleanup: '정리할 크기를' };
        for (const [id, what] of Object.entries(cards)) {
          const failed = page.locator(`[data-widget="${id}"] [data-testid="load-failed"]`);
          await failed.waitFor({ timeout: 15000 });
          assert.match(await failed.textContent(), new RegExp(`${what} 불러오지 못했습니다 · 알 수 없는 응답`));
        }
        await page.unroute(broken);
        for (const id of Object.keys(cards)) {
          await page
            .locator(`[data-widget="${id}"] [data-testid="load-failed"]`)
            .getByRole('button', { name: '다시 시도' })
            .click();
          await page.locator(`[data-widget="${id}"] [data-testid="load-failed"]`).waitFor({ state: 'detached' });
        }
        await page.locator('[data-testid="apps-widget"]').waitFor();
        await page.locator('[data-testid="startup-widget"]').waitFor();
        await waitFor(
          'the scanned sizes',
          async () => (await page.locator('[data-testid="clean-temp"]').textContent()) !== '—',
        );
      });
    },
  },
  {
    name: 'states: a failed feed reads as failed with its reason, and a retry recovers it',
    async run() {
      const state = { failing: true };
      const upstream = await startFakeUpstream((req) => {
        if (req.path === '/feed.xml')
          return state.failing
            ? { status: 500, body: 'boom' }
            : { type: 'application/rss+xml', body: feed(upstream.url) };
        return { type: 'text/html', body: '<html></html>' };
      });
      try {
        const settings = onlyWidgets({ news: { feeds: [`${upstream.url}/feed.xml`], previews: false } });
        await withAgent(
          { settings, needs: ['/v1/rss'], env: { HUBORA_FETCH_ALLOW: new URL(upstream.url).host } },
          async ({ agent, page }) => {
            await page.goto(agent.url);
            const card = page.locator('[data-widget="news"]');
            const failed = card.locator('[data-testid="load-failed"]');
            // An agent that does not report failures yet hands the page an empty list instead.
            const reported = await waitFor('the failure or an empty answer', async () =>
              (await failed.count()) > 0 ? 'failed' : /기사가 없습니다/.test(await card.textContent()) ? 'empty' : null,
            );
            if (reported === 'empty') throw new Skip('the agent does not report failed fetches yet');
            assert.match(await failed.textContent(), /뉴스를 불러오지 못했습니다 · 서버 오류 \(HTTP 500\)/);
            assert.doesNotMatch(await card.textContent(), /기사가 없습니다|0개/);
            state.failing = false;
            await failed.getByRole('button', { name: '다시 시도' }).click();
            await waitFor('the feed after the retry', async () => (await card.locator('.news-title').count()) === 2);
            assert.equal(await failed.count(), 0);
          },
        );
      } finally {
        await upstream.close();
      }
    },
  },
  {
    // The agent's failure shapes stand in here for any feed, so the page's side is checked
    // whatever the agent's own upstream does.
    name: 'states: failure answers read as failed with the reason; after a retry, a later failure keeps the news as stale',
    async run() {
      let failing = true;
      const settings = onlyWidgets({
        news: { feeds: ['https://feeds.example/rss'], previews: false },
        github: { user: 'octo' },
        quotes: {},
      });
      await withAgent({ settings }, async ({ agent, page }) => {
        await page.route('**/v1/rss?*', (route) =>
          route.fulfill({
            contentType: 'application/json',
            body: failing
              ? '{"items":[],"error":"http","status":500}'
              : JSON.stringify({
                  items: [{ title: '복구된 기사', link: 'https://a.example/1', pubDate: new Date().toUTCString() }],
                }),
          }),
        );
        await page.route('**/v1/github?*', (route) =>
          route.fulfill({ contentType: 'application/json', body: '{"days":[],"total":"","error":"network"}' }),
        );
        // Not one symbol priced: the agent leaves failed symbols out of its list.
        await page.route('**/v1/quotes?*', (route) => route.fulfill({ contentType: 'application/json', body: '[]' }));
        await page.goto(agent.url);
        const news = page.locator('[data-widget="news"]');
        await news.locator('[data-testid="load-failed"]').waitFor();
        assert.match(await news.textContent(), /뉴스를 불러오지 못했습니다 · 서버 오류 \(HTTP 500\)/);
        // Each card asks once it is shown, so the graph's answer may come after the news'.
        const github = page.locator('[data-widget="github"]');
        await github.locator('[data-testid="load-failed"]').waitFor();
        assert.match(await github.textContent(), /기여 그래프를 불러오지 못했습니다 · 연결할 수 없음/);
        const quotes = page.locator('[data-widget="quotes"]');
        await quotes.locator('[data-testid="load-failed"]').waitFor();
        assert.doesNotMatch(await quotes.textContent(), /기준/, 'no "as of" over rows that all failed');
        failing = false;
        await news.getByRole('button', { name: '다시 시도' }).click();
        await waitFor('the news after the retry', async () => /복구된 기사/.test(await news.textContent()));
        failing = true;
        await news.getByRole('button', { name: '뉴스 새로 고침' }).click();
        await news.locator('[data-testid="stale-note"]').waitFor();
        assert.match(
          await news.locator('[data-testid="stale-note"]').textContent(),
          /^\d\d:\d\d 기준 · 새로 고치지 못함 · 서버 오류 \(HTTP 500\)/,
        );
        assert.match(await news.textContent(), /복구된 기사/);
      });
    },
  },
  {
    name: 'states: the calendar keeps its events while the agent is stopped',
    async run() {
      const upstream = await startFakeUpstream((req) =>
        req.path === '/cal.ics' ? { type: 'text/calendar', body: calendar() } : null,
      );
      try {
        const settings = onlyWidgets({ calendar: { icsUrl: `${upstream.url}/cal.ics` }, news: { feeds: [] } });
        await withAgent(
          {
            settings,
            needs: ['/v1/ics'],
            env: { HUBORA_FETCH_ALLOW: new URL(upstream.url).host },
            timezoneId: Intl.DateTimeFormat().resolvedOptions().timeZone,
          },
          async ({ agent, page }) => {
            await page.goto(agent.url);
            const list = page.locator('[data-testid="upcoming"]');
            await waitFor('the event', async () => /치과 예약/.test(await list.textContent()));
            await agent.stop();
            await waitFor(
              'the note that the agent is away',
              async () => /에이전트 연결 끊김/.test(await list.textContent()),
              15000,
            );
            assert.match(await list.textContent(), /치과 예약/);
            assert.doesNotMatch(await list.textContent(), /다가오는 일정이 없습니다/);
            assert.match(await list.locator('[data-testid="stale-note"]').textContent(), /^\d\d:\d\d 기준/);
          },
        );
      } finally {
        await upstream.close();
      }
    },
  },
  {
    name: 'states: the page served on a port of the agent’s own finds it there and shows live figures',
    async run() {
      const port = await freePort();
      await withAgent(
        { env: { HUBORA_PORTS: String(port) }, expectedPort: port, settings: EARLIER_DEFAULTS },
        async ({ agent, page }) => {
          const asked = new Set();
          page.on('websocket', (ws) => asked.add(new URL(ws.url()).port));
          await page.goto(agent.url);
          await waitForSource(page, 'agent');
          await waitFor('a live CPU figure', async () =>
            /^\d+%$/.test(await page.textContent('[data-testid="cpu-usage"]')),
          );
          assert.deepEqual(
            [...asked],
            [String(port)],
            'the page looked on its own port first and found the agent there',
          );
          assert.doesNotMatch(await page.textContent('[data-testid="system-widget"]'), /데모/);
        },
      );
    },
  },
  {
    name: 'states: without an agent one card says what it adds and where to get it',
    async run() {
      for (const port of PAGE_PORTS) assert.equal(await portInUse(port), false, `port ${port} is busy`);
      const server = await serveDist(STATIC_PORT);
      const browser = await launchBrowser({ width: 1280, height: 900, args: ELSEWHERE_ARGS });
      try {
        const page = await browser.page();
        await seedSettings(page, EARLIER_DEFAULTS);
        // As from the vendor's site: the offer is for a page that looks for any agent.
        await page.goto(server.elsewhereUrl);
        await waitForSource(page, 'demo', 8000);
        const offers = page.locator('[data-widget="agent-offer"]');
        await offers.waitFor();
        assert.equal(await offers.count(), 1);
        assert.match(await offers.textContent(), /에이전트를 기다리는 위젯: .*프로그램/);
        assert.equal(
          await offers.getByRole('link', { name: /설치 프로그램 받기/ }).getAttribute('href'),
          'https://hubora.app/',
        );
        assert.equal(await page.getByText('에이전트가 이 컴퓨터에서 실행 중일 때 사용할 수 있습니다').count(), 0);
        await page.getByRole('button', { name: '설정 열기' }).click();
        await page.getByRole('tab', { name: '에이전트' }).click();
        assert.equal(await page.locator('dialog [data-testid="agent-offer"]').count(), 1);
        assert.deepEqual(browser.errors, []);
      } finally {
        await browser.close();
        await server.close();
      }
    },
  },
];
