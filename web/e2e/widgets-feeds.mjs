// News, calendar feed, speed test and contribution graph: the agent fetches
// feeds, pages and calendars from the fake server's own addresses, and reaches
// the speed-test and contribution services through their upstream overrides.
// The feed names its articles and pictures under this computer's own name, as
// the page shows no loopback address that comes as content.
import assert from 'node:assert/strict';
import { cardShots, contentBase, dayText, onlyWidgets, startFakeUpstream, waitFor, withAgent } from './harness.mjs';

// A 1×1 PNG, enough for an <img> to load.
const PIXEL = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkaPhfDwAEhgH/0dXLJgAAAABJRU5ErkJggg==',
  'base64',
);

function rss(base) {
  const now = Date.now();
  const item = (title, path, minutesAgo, extra = '') =>
    `<item><title>${title}</title><link>${base}${path}</link><pubDate>${new Date(now - minutesAgo * 60000).toUTCString()}</pubDate>${extra}</item>`;
  return `<?xml version="1.0"?><rss version="2.0"><channel><title>가짜 신문</title>
${item('&lt;script&gt;window.__pwned=1&lt;/script&gt; 첫 기사', '/article/1', 5)}
${item('<![CDATA[ 사진 있는 기사 ]]>', '/article/2', 60, `<media:content url="${base}/img/feed.png" /><source url="${base}">연합뉴스</source>`)}
${item('느린 페이지의 기사', '/article/slow', 120)}
${item('오래된 기사', '/article/4', 60 * 30)}
</channel></rss>`;
}

function ics(withNew) {
  const d = (n) => dayText(-n).replaceAll('-', '');
  const event = (start, summary) => `BEGIN:VEVENT\r\nDTSTART${start}\r\nSUMMARY:${summary}\r\nEND:VEVENT\r\n`;
  return (
    'BEGIN:VCALENDAR\r\nVERSION:2.0\r\n' +
    event(`:${d(0)}T180000`, '저녁 약속') +
    event(`:${d(0)}T090000`, '아침 회의') +
    event(`;VALUE=DATE:${d(0)}`, '엄마 생신') +
    event(`:${d(1)}T070000`, '조깅\\, 한강') +
    event(`:${d(-3)}T100000`, '지난 일') +
    (withNew ? event(`;VALUE=DATE:${d(2)}`, '새로 생긴 일정') : '') +
    'END:VCALENDAR\r\n'
  );
}

function contributionsPage() {
  const cells = [];
  for (let n = 364; n >= 0; n--)
    cells.push(`<td data-date="${dayText(n)}" id="c${n}" data-level="${n % 5}" class="day"></td>`);
  return `<html><body><h2>\n  1,234\n  contributions\n  in the last year</h2><table>${cells.join('')}</table></body></html>`;
}

async function withFeeds(options, body) {
  const state = { calendarVersion: 0, slowDownload: false };
  const upstream = await startFakeUpstream((req) => {
    const base = upstream.contentUrl;
    if (req.path === '/feed.xml') return { type: 'application/rss+xml', body: rss(base) };
    if (req.path === '/article/1')
      return {
        type: 'text/html',
        body: `<html><head><meta property="og:image" content="${base}/img/og.png"></head></html>`,
      };
    if (req.path === '/article/slow')
      return { type: 'text/html', delayMs: 7000, body: `<meta property="og:image" content="${base}/img/late.png">` };
    if (req.path.startsWith('/article/')) return { type: 'text/html', body: '<html></html>' };
    if (req.path.startsWith('/img/')) return { type: 'image/png', body: PIXEL };
    if (req.path === '/cal.ics') return { type: 'text/calendar', body: ics(state.calendarVersion > 0) };
    if (req.path === '/__down')
      return {
        type: 'application/octet-stream',
        delayMs: req.query.bytes !== '0' && state.slowDownload ? 6000 : 0,
        body: Buffer.alloc(req.query.bytes === '0' ? 0 : 2_000_000),
      };
    if (req.path === '/__up') return { body: '' };
    if (req.path === '/users/octo-cat/contributions') return { type: 'text/html', body: contributionsPage() };
    return null;
  });
  try {
    // The feeds, pages and calendar the page names live on this computer too: listed, so the agent may fetch them.
    const env = {
      HUBORA_UPSTREAM_SPEEDTEST: upstream.url,
      HUBORA_UPSTREAM_GITHUB: upstream.url,
      HUBORA_FETCH_ALLOW: upstream.fetchAllow,
    };
    await withAgent({ ...options(upstream.url), env }, (ctx) => body({ ...ctx, upstream, state }));
  } finally {
    await upstream.close();
  }
}

export const cases = [
  {
    name: 'news: feed items newest first as text, with preview pictures that give up on slow pages',
    async run() {
      await withFeeds(
        (base) => ({
          settings: onlyWidgets({ news: { feeds: [`${base}/feed.xml`] } }),
          needs: ['/v1/rss', '/v1/ogimage'],
        }),
        async ({ agent, page, upstream }) => {
          const content = contentBase(upstream);
          await page.goto(agent.url);
          const card = page.locator('[data-widget="news"]');
          const titles = card.locator('.news-title');
          await waitFor('four news items', async () => (await titles.count()) === 4);
          // Markup in a title is dropped and its text kept; nothing of it runs.
          assert.deepEqual(await titles.allTextContents(), [
            'window.__pwned=1 첫 기사',
            '사진 있는 기사',
            '느린 페이지의 기사',
            '오래된 기사',
          ]);
          assert.equal(await card.locator('script').count(), 0);
          assert.equal(await page.evaluate(() => window.__pwned), undefined);
          // Each item names its paper: its own source, else the feed's title, never the feed's host.
          assert.match(await card.locator('.news-item').first().textContent(), /가짜 신문 · 5분 전/);
          assert.match(await card.locator('.news-item').nth(1).textContent(), /연합뉴스 · 1시간 전/);
          for (const rel of await card.locator('a.news-item').evaluateAll((links) => links.map((a) => a.rel)))
            assert.equal(rel, 'noopener noreferrer');
          const thumbs = card.locator('.news-thumb');
          await waitFor(
            'the preview picture of the first item',
            async () =>
              (await thumbs.nth(0).locator('img').getAttribute('src', { timeout: 200 })) === `${content}/img/og.png`,
            10000,
          );
          assert.equal(
            await thumbs.nth(1).locator('img').getAttribute('src'),
            `${content}/img/feed.png`,
            'the feed’s own picture is used as is',
          );
          assert.ok(
            !upstream.requests.some((r) => r.path === '/article/2'),
            'no page is fetched for an item that has a picture',
          );
          // The slow page answers after 7 s; the page stops waiting at 5 s and shows no picture.
          await waitFor(
            'the slow page to be asked',
            async () => upstream.requests.some((r) => r.path === '/article/slow'),
            10000,
          );
          await new Promise((r) => setTimeout(r, 8000));
          assert.equal(await thumbs.nth(2).locator('img').count(), 0);
          await cardShots(page, 'news', 'news');
        },
      );
    },
  },
  {
    name: 'calendar: upcoming events by day, all-day first, and a refresh that goes past the cache',
    async run() {
      await withFeeds(
        // The page's today must be the agent's today, whatever the hour in Seoul.
        (base) => ({
          settings: onlyWidgets({ calendar: { icsUrl: `${base}/cal.ics` } }),
          needs: ['/v1/ics'],
          timezoneId: Intl.DateTimeFormat().resolvedOptions().timeZone,
        }),
        async ({ agent, page, upstream, state }) => {
          await page.goto(agent.url);
          const list = page.locator('[data-testid="upcoming"]');
          await waitFor('the events', async () => (await list.locator('.upcoming-event').count()) === 4);
          const days = await list
            .locator('.upcoming-days > li')
            .evaluateAll((items) =>
              items.map((li) => [
                li.querySelector('.upcoming-day').textContent,
                [...li.querySelectorAll('.upcoming-event')].map((e) => e.textContent),
              ]),
            );
          assert.equal(days.length, 2);
          assert.match(days[0][0], /^오늘/);
          assert.deepEqual(days[0][1], ['종일엄마 생신', '09:00아침 회의', '18:00저녁 약속']);
          assert.match(days[1][0], /^내일/);
          assert.deepEqual(days[1][1], ['07:00조깅, 한강']);
          assert.ok(await page.locator('.calendar-day.today.has-event').count(), 'today is marked in the month');
          state.calendarVersion = 1;
          const fetched = upstream.requests.filter((r) => r.path === '/cal.ics').length;
          await list.getByRole('button', { name: '일정 새로 고침' }).click();
          await waitFor('the new event', async () => /새로 생긴 일정/.test(await list.textContent()));
          assert.equal(upstream.requests.filter((r) => r.path === '/cal.ics').length, fetched + 1);
          await cardShots(page, 'calendar', 'calendar-events');
        },
      );
    },
  },
  {
    name: 'speed test: the busy answer while another runs, then progress and the result',
    async run() {
      await withFeeds(
        () => ({ settings: onlyWidgets({ speedtest: {} }), needs: ['/v1/speedtest'] }),
        async ({ agent, page, state }) => {
          await page.goto(agent.url);
          const card = page.locator('[data-widget="speedtest"]');
          await card.getByRole('button', { name: '측정 시작' }).waitFor();
          state.slowDownload = true;
          // Someone else's test holds the agent for a few seconds.
          const other = fetch(`http://127.0.0.1:${agent.port}/v1/speedtest`).then((r) => r.status);
          await new Promise((r) => setTimeout(r, 500));
          await card.getByRole('button', { name: '측정 시작' }).click();
          await card.locator('[data-testid="speedtest-problem"]').waitFor();
          assert.match(await card.textContent(), /다른 측정이 진행 중입니다/);
          assert.equal(await other, 200);
          await card.getByRole('button', { name: '측정 시작' }).click();
          await card.locator('[data-state="running"] [role="progressbar"]').waitFor();
          assert.match(await card.textContent(), /재는 중/);
          await card.locator('[data-state="idle"]').waitFor({ timeout: 30000 });
          const values = await card.locator('.speed-value').allTextContents();
          assert.equal(values.length, 3);
          assert.ok(
            values.every((v) => /^\d+(\.\d)? (Mbps|ms)$/.test(v)),
            `figures: ${values}`,
          );
          assert.equal(await card.locator('[data-testid="speedtest-problem"]').count(), 0);
          await cardShots(page, 'speedtest', 'speedtest');
        },
      );
    },
  },
  {
    name: 'contribution graph: a year of day cells by level and the total',
    async run() {
      await withFeeds(
        () => ({ settings: onlyWidgets({ github: { user: 'octo-cat' } }), needs: ['/v1/github?user=octo-cat'] }),
        async ({ agent, page }) => {
          await page.goto(agent.url);
          const card = page.locator('[data-widget="github"]');
          await card.locator('[data-testid="contrib-total"]').waitFor();
          assert.equal(await card.locator('[data-testid="contrib-total"]').textContent(), '1,234');
          const cells = card.locator('.contrib [data-date]');
          assert.equal(await cells.count(), 365);
          assert.match(await card.locator(`[data-date="${dayText(0)}"]`).getAttribute('class'), /\bl0\b/);
          assert.match(await card.locator(`[data-date="${dayText(3)}"]`).getAttribute('class'), /\bl3\b/);
          const today = await card
            .locator(`[data-date="${dayText(0)}"]`)
            .evaluate((el) => getComputedStyle(el).gridRowStart);
          assert.equal(Number(today), new Date().getDay() + 2, 'today sits in its weekday’s row');
          await cardShots(page, 'github', 'github');
        },
      );
    },
  },
];
