// Weather and fine dust, and shortcuts with their sites' icons: the agent
// reaches the forecast, air-quality and place-search services through their
// upstream overrides, and fetches the sites' pages from the fake's own address.
import assert from 'node:assert/strict';
import { cardShots, contentBase, onlyWidgets, startFakeUpstream, waitFor, withAgent } from './harness.mjs';

// A 1×1 PNG, enough for an <img> to load.
const PIXEL = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkaPhfDwAEhgH/0dXLJgAAAABJRU5ErkJggg==',
  'base64',
);

/** Dust readings at the edges of the grades, one place (by latitude) each; null: the air service fails. */
const BOUNDARIES = [
  { pm10: 30, pm25: 15, grades: ['좋음', '좋음'] },
  { pm10: 31, pm25: 16, grades: ['보통', '보통'] },
  { pm10: 80, pm25: 35, grades: ['보통', '보통'] },
  { pm10: 81, pm25: 36, grades: ['나쁨', '나쁨'] },
  { pm10: 150, pm25: 75, grades: ['나쁨', '나쁨'] },
  { pm10: 151, pm25: 76, grades: ['매우나쁨', '매우나쁨'] },
  { pm10: null, pm25: null, grades: ['정보 없음', '정보 없음'] },
];
const latOf = (i) => 35 + i / 10;
const caseAt = (lat) => BOUNDARIES[Math.round((Number(lat) - 35) * 10)];

const BUSAN = [
  { name: '부산', admin1: '부산광역시', country: '대한민국', latitude: 35.1028, longitude: 129.0403 },
  { name: '부산진구', admin1: '부산광역시', country: '대한민국', latitude: 35.1631, longitude: 129.0531 },
];

function weatherAnswer(req) {
  const json = (value) => ({ body: JSON.stringify(value) });
  if (req.path === '/v1/forecast') {
    const seoul = Math.abs(Number(req.query.latitude) - 37.57) < 0.02;
    return json({
      current: { time: '2026-12-16T09:00', temperature_2m: seoul ? -3.4 : 12.6, weather_code: seoul ? 71 : 2 },
      daily: { time: ['2026-12-16'], temperature_2m_max: [seoul ? 1.2 : 15], temperature_2m_min: [seoul ? -7 : 8] },
      // Two days from midnight, a degree warmer each hour from -9°, snow in the morning and cloud after.
      hourly: {
        time: Array.from(
          { length: 48 },
          (_, h) => `2026-12-${16 + Math.floor(h / 24)}T${String(h % 24).padStart(2, '0')}:00`,
        ),
        temperature_2m: Array.from({ length: 48 }, (_, h) => h - 9),
        weather_code: Array.from({ length: 48 }, (_, h) => (h < 12 ? 71 : 3)),
      },
    });
  }
  if (req.path === '/v1/air-quality') {
    const found = caseAt(req.query.latitude);
    if (found && found.pm10 === null) return { status: 500, body: '{}' };
    const { pm10, pm25 } = found ?? { pm10: 42, pm25: 18 };
    return json({ current: { time: '2026-12-16T09:00', pm10, pm2_5: pm25 } });
  }
  if (req.path === '/v1/search') return json({ results: req.query.name === '부산' ? BUSAN : [] });
  return null;
}

async function withWeather(settings, body) {
  const upstream = await startFakeUpstream(weatherAnswer);
  try {
    const env = {
      HUBORA_UPSTREAM_WEATHER: upstream.url,
      HUBORA_UPSTREAM_AIR: upstream.url,
      HUBORA_UPSTREAM_GEOCODE: upstream.url,
    };
    await withAgent({ settings, env, needs: ['/v1/weather?lat=37.57&lon=126.98', '/v1/geocode?q=x'] }, (ctx) =>
      body({ ...ctx, upstream }),
    );
  } finally {
    await upstream.close();
  }
}

const place = (i) => ({ name: `경계 ${i}`, admin: '', country: '대한민국', lat: latOf(i), lon: 129 });

export const cases = [
  {
    name: 'weather: Seoul by default, temperature, sky, low and high, and a place found by its Korean name',
    async run() {
      await withWeather(onlyWidgets({ weather: {} }), async ({ agent, page, upstream }) => {
        await page.goto(agent.url);
        const card = page.locator('[data-widget="weather"]');
        await card.locator('[data-testid="weather-temp"]').waitFor({ timeout: 15000 });
        assert.match(await card.locator('[data-testid="weather-place"]').textContent(), /^서울 · 09:00 기준$/);
        assert.equal(await card.locator('[data-testid="weather-temp"]').textContent(), '-3°');
        assert.equal(await card.locator('[data-testid="weather-condition"]').textContent(), '눈');
        assert.equal(await card.locator('[data-testid="weather-range"]').textContent(), '최저 -7° · 최고 1°');
        assert.equal(await card.locator('[data-testid="dust-pm10"] .dust-grade').textContent(), '보통');
        // Twelve hours from the forecast's current hour, each with its sky in words for screen readers.
        const hours = card.getByRole('list', { name: '시간별 예보' }).getByRole('listitem');
        assert.equal(await hours.count(), 12);
        assert.equal(await hours.first().textContent(), '9시눈0°');
        assert.equal(await hours.nth(3).textContent(), '12시흐림3°');
        assert.equal(await hours.last().textContent(), '20시흐림11°');
        await cardShots(page, 'weather', 'weather');

        await card.getByRole('button', { name: /지역 바꾸기/ }).click();
        await card.getByRole('textbox', { name: '지역 이름' }).fill('부산');
        await card.getByRole('button', { name: '지역 찾기' }).click();
        await card.getByRole('button', { name: '부산진구 · 부산광역시' }).click();
        await waitFor('the weather of the place picked', async () =>
          /^부산진구/.test(await card.locator('[data-testid="weather-place"]').textContent()),
        );
        await waitFor(
          'its temperature',
          async () => (await card.locator('[data-testid="weather-temp"]').textContent()) === '13°',
        );
        assert.ok(
          upstream.requests.some(
            (r) => r.path === '/v1/search' && r.query.name === '부산' && r.query.language === 'ko',
          ),
          'the search asked in Korean',
        );
        assert.ok(
          upstream.requests.some(
            (r) => r.path === '/v1/forecast' && Math.abs(Number(r.query.latitude) - 35.16) < 0.011,
          ),
        );
        const stored = await page.evaluate(
          () => JSON.parse(localStorage.getItem('hubora-v2')).widgets.find((w) => w.id === 'weather').settings.place,
        );
        assert.equal(stored.name, '부산진구');
      });
    },
  },
  {
    name: 'weather: fine-dust grades at their boundaries, and no grade when the air service fails',
    async run() {
      await withWeather(onlyWidgets({ weather: { place: place(0) } }), async ({ agent, page }) => {
        for (const [i, expected] of BOUNDARIES.entries()) {
          if (i > 0) {
            await page.evaluate((p) => {
              const doc = JSON.parse(localStorage.getItem('hubora-v2'));
              doc.widgets.find((w) => w.id === 'weather').settings.place = p;
              localStorage.setItem('hubora-v2', JSON.stringify(doc));
            }, place(i));
            await page.reload();
          } else await page.goto(agent.url);
          const card = page.locator('[data-widget="weather"]');
          await waitFor(
            `the weather of ${place(i).name}`,
            async () =>
              (await card.locator('[data-testid="weather-place"]').textContent()).startsWith(place(i).name) &&
              (await card.locator('[data-testid="weather-temp"]').count()) > 0,
          );
          const grades = [
            await card.locator('[data-testid="dust-pm10"] .dust-grade').textContent(),
            await card.locator('[data-testid="dust-pm25"] .dust-grade').textContent(),
          ];
          assert.deepEqual(grades, expected.grades, `PM10 ${expected.pm10}, PM2.5 ${expected.pm25}`);
        }
      });
    },
  },
  {
    name: 'shortcuts: a site with an icon shows it, one without keeps its coloured letter',
    async run() {
      const upstream = await startFakeUpstream((req) => {
        if (req.path === '/with/')
          return { type: 'text/html', body: '<html><head><link rel="icon" href="/with/icon.png"></head></html>' };
        if (req.path === '/with/icon.png') return { type: 'image/png', body: PIXEL };
        if (req.path.startsWith('/without/')) return { type: 'text/html', body: '<html><head></head></html>' };
        return { status: 404, body: 'no' };
      });
      try {
        // Under this computer's name: the page asks for no icon of a shortcut to a loopback address.
        const base = contentBase(upstream);
        const links = [
          { title: '아이콘 있음', url: `${base}/with/` },
          { title: '없음', url: `${base}/without/` },
        ];
        const env = { HUBORA_FETCH_ALLOW: upstream.fetchAllow };
        await withAgent(
          {
            settings: onlyWidgets({ links: { links } }),
            env,
            needs: [`/v1/favicon?url=${encodeURIComponent(links[0].url)}`],
          },
          async ({ agent, page }) => {
            await page.goto(agent.url);
            const mark = (path) => page.locator(`[data-widget="links"] a[title="${base}/${path}/"] .link-mark`);
            await waitFor('the site icon', async () => (await mark('with').getAttribute('data-icon')) === 'site');
            assert.ok(
              await mark('with')
                .locator('img.site-icon')
                .evaluate((img) => img.complete && img.naturalWidth === 1),
            );
            // The other site's icon request has failed by now or soon will; its letter stays either way.
            await waitFor(
              'the failed icon to be given up',
              async () => (await mark('without').locator('img').count()) === 0,
            );
            assert.equal(await mark('without').getAttribute('data-icon'), 'letter');
            assert.equal(await mark('without').textContent(), '없');
            await cardShots(page, 'links', 'links-icons');
          },
        );
      } finally {
        await upstream.close();
      }
    },
  },
];
