// The page with every widget on and something in each, for the accessibility
// checks and the screenshots: one fake outside service answers every feed,
// calendar, price and graph the widgets ask the agent for.
import { dayText, onlyWidgets, startFakeUpstream, withAgent } from './harness.mjs';

function feed(base) {
  const titles = [
    '반도체 수출 석 달째 늘어',
    '서울 아침 기온 영하 5도',
    '새 지하철 노선 개통',
    '주말 전국에 눈 소식',
    '국내 연구진 신소재 개발',
    '프로야구 올스타 투표 시작',
  ];
  const items = titles.map(
    (t, n) =>
      `<item><title>${t}</title><link>${base}/a/${n}</link><pubDate>${new Date(Date.now() - (n + 1) * 37 * 60000).toUTCString()}</pubDate></item>`,
  );
  return `<?xml version="1.0"?><rss version="2.0"><channel><title>가짜 신문</title>${items.join('')}</channel></rss>`;
}

function calendar() {
  const d = (n) => dayText(-n).replaceAll('-', '');
  const event = (start, summary) => `BEGIN:VEVENT\r\nDTSTART${start}\r\nSUMMARY:${summary}\r\nEND:VEVENT\r\n`;
  return `BEGIN:VCALENDAR\r\nVERSION:2.0\r\n${event(`:${d(0)}T190000`, '저녁 모임')}${event(`;VALUE=DATE:${d(2)}`, '치과 예약')}END:VCALENDAR\r\n`;
}

function contributions() {
  const cells = [];
  for (let n = 364; n >= 0; n--)
    cells.push(`<td data-date="${dayText(n)}" data-level="${(n * 7) % 5}" class="day"></td>`);
  return `<html><body><h2>  812\n contributions\n in the last year</h2><table>${cells.join('')}</table></body></html>`;
}

const PRICES = {
  '^KS11': [2650.12, 2631.5, 'KRW'],
  '^KQ11': [871.3, 880.1, 'KRW'],
  '^IXIC': [17890.2, 17750.9, 'USD'],
  'KRW=X': [1385.2, 1380.4, 'KRW'],
  '005930.KS': [71000, 72000, 'KRW'],
  'BTC-USD': [97299.5, 95100, 'USD'],
};

function answer(req, base) {
  const json = (value) => ({ body: JSON.stringify(value) });
  if (req.path === '/feed.xml') return { type: 'application/rss+xml', body: feed(base) };
  if (req.path.startsWith('/a/')) return { type: 'text/html', body: '<html></html>' };
  if (req.path === '/cal.ics') return { type: 'text/calendar', body: calendar() };
  if (req.path === '/users/hubora/contributions') return { type: 'text/html', body: contributions() };
  if (req.path === '/v1/forecast') {
    return json({
      current: { time: '2026-12-16T09:00', temperature_2m: 3.4, weather_code: 2 },
      daily: { temperature_2m_max: [7.8], temperature_2m_min: [-1.2] },
    });
  }
  if (req.path === '/v1/air-quality') return json({ current: { time: '2026-12-16T09:00', pm10: 48, pm2_5: 38 } });
  if (req.path === '/v1/search') return json({ results: [] });
  if (req.path.startsWith('/v8/finance/chart/')) {
    const found = PRICES[decodeURIComponent(req.path.split('/').pop())];
    if (!found) return { status: 404, body: '{}' };
    return json({
      chart: { result: [{ meta: { regularMarketPrice: found[0], chartPreviousClose: found[1], currency: found[2] } }] },
    });
  }
  return null;
}

/** Every widget on, each with what it needs to show something. */
export function fullSettings(base, extra = {}) {
  return onlyWidgets(
    {
      system: {},
      weather: {},
      links: {},
      apps: {},
      pinned: {},
      recent: {},
      calendar: { icsUrl: `${base}/cal.ics` },
      news: { feeds: [`${base}/feed.xml`], previews: false },
      quotes: {},
      usage: {},
      processes: {},
      cleanup: {},
      control: {},
      startup: {},
      notes: { text: '장보기: 우유, 달걀\n금요일까지 보고서 보내기' },
      todo: {
        items: [
          { id: 't1', text: '세탁소에서 코트 찾기', done: false },
          { id: 't2', text: '주간 보고서 보내기', done: true },
          { id: 't3', text: '엄마께 전화드리기', done: false },
        ],
      },
      websearch: {},
      gemini: { key: 'AIzaFakeKeyForTheScreens' },
      speedtest: {},
      github: { user: 'hubora' },
    },
    { name: '하늘', ...extra },
  );
}

/**
 * Runs `body` against an agent whose outside services are one fake, with every widget on, or
 * with `fresh` as a first visit, nothing stored.
 */
export async function withFullPage(options, body) {
  // Articles are named under this computer's own name where it has one, so they show as links.
  const upstream = await startFakeUpstream((req) => answer(req, upstream.contentUrl ?? upstream.url));
  try {
    const env = {
      HUBORA_UPSTREAM_YAHOO_CHART: upstream.url,
      HUBORA_UPSTREAM_GITHUB: upstream.url,
      HUBORA_UPSTREAM_WEATHER: upstream.url,
      HUBORA_UPSTREAM_AIR: upstream.url,
      HUBORA_UPSTREAM_GEOCODE: upstream.url,
      HUBORA_FETCH_ALLOW: new URL(upstream.url).host,
    };
    const settings = options.fresh ? undefined : fullSettings(upstream.url, options.extra);
    await withAgent({ ...options, env, settings }, (ctx) => body({ ...ctx, upstream }));
  } finally {
    await upstream.close();
  }
}

/** Waits until the cards that fetch have shown what they fetched. */
export async function settled(page) {
  const waits = [
    page.locator('[data-widget="news"] .news-title').first().waitFor({ timeout: 20000 }),
    page.locator('[data-widget="quotes"] .quote-price').first().waitFor({ timeout: 20000 }),
    page.locator('[data-testid="contrib-total"]').waitFor({ timeout: 20000 }),
    page.locator('[data-testid="upcoming"] .upcoming-event').first().waitFor({ timeout: 20000 }),
  ];
  await Promise.allSettled(waits);
}
