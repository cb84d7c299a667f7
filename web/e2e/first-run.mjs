// A first visit from a fresh profile: the welcome asks a name, the weather's place and which
// cards to show, the page keeps the answers, and a second browser of the same user is not asked
// again. Without an agent the welcome still comes, and skipping it keeps the everyday cards.
import assert from 'node:assert/strict';
import {
  ELSEWHERE_ARGS,
  launchBrowser,
  portInUse,
  PAGE_PORTS,
  screenshot,
  serveDist,
  startFakeUpstream,
  waitFor,
  withAgent,
} from './harness.mjs';

const STATIC_PORT = 8790;
const EVERYDAY = ['weather', 'links', 'news', 'calendar', 'todo', 'notes'];

function upstreamAnswer(req) {
  const json = (value) => ({ body: JSON.stringify(value) });
  if (req.path === '/v1/search')
    return json({
      results:
        req.query.name === '부산'
          ? [{ name: '부산', admin1: '부산광역시', country: '대한민국', latitude: 35.1028, longitude: 129.0403 }]
          : [],
    });
  if (req.path === '/v1/forecast')
    return json({
      current: { time: '2026-12-16T09:00', temperature_2m: 11.2, weather_code: 1 },
      daily: { time: ['2026-12-16'], temperature_2m_max: [14], temperature_2m_min: [6] },
    });
  if (req.path === '/v1/air-quality') return json({ current: { time: '2026-12-16T09:00', pm10: 20, pm2_5: 9 } });
  return null;
}

const cardIds = (page) => page.locator('[data-widget]').evaluateAll((cards) => cards.map((c) => c.dataset.widget));

export const cases = [
  {
    name: 'first run: a fresh profile is welcomed, its name, place and cards are kept, and another browser is not asked again',
    async run() {
      const upstream = await startFakeUpstream(upstreamAnswer);
      try {
        const env = {
          HUBORA_UPSTREAM_WEATHER: upstream.url,
          HUBORA_UPSTREAM_AIR: upstream.url,
          HUBORA_UPSTREAM_GEOCODE: upstream.url,
        };
        await withAgent({ env, needs: ['/v1/geocode?q=x'] }, async ({ agent, page }) => {
          await page.goto(agent.url);
          const welcome = page.getByRole('dialog', { name: '반갑습니다' });
          await welcome.waitFor({ timeout: 15000 });
          // The cards come one per task after the page's frame.
          await waitFor(
            'the everyday cards, which a new user starts with',
            async () => (await cardIds(page)).join() === EVERYDAY.join(),
          );
          await screenshot(page, 'first-run-welcome');

          await welcome.getByRole('textbox').fill('하늘');
          await page.keyboard.press('Enter');
          await welcome.getByRole('button', { name: '다른 지역 찾기' }).click();
          await welcome.getByRole('textbox', { name: '지역 이름' }).fill('부산');
          await welcome.getByRole('button', { name: '지역 찾기' }).click();
          await welcome.getByRole('button', { name: '부산 · 부산광역시' }).click();
          assert.match(await welcome.getByTestId('welcome-place').textContent(), /부산 · 부산광역시/);
          await welcome.getByRole('button', { name: '다음' }).click();
          const system = welcome.getByRole('switch', { name: '시스템' });
          assert.equal(await system.getAttribute('aria-checked'), 'false');
          assert.match(await welcome.textContent(), /CPU, 메모리, 디스크와 네트워크 사용량/);
          await system.click();
          await screenshot(page, 'first-run-cards');
          await welcome.getByRole('button', { name: '시작하기' }).click();
          await welcome.waitFor({ state: 'detached' });

          assert.match(await page.textContent('.greeting'), /하늘님/);
          await waitFor(
            'the system card too',
            async () => (await cardIds(page)).join() === [...EVERYDAY, 'system'].join(),
          );
          await waitFor('the weather of the place chosen', async () =>
            /^부산/.test(await page.getByTestId('weather-place').textContent()),
          );
          assert.match(
            await page.locator('[data-widget="links"] [data-hint="sites"]').textContent(),
            /‘추가’로 자주 가는 사이트를 더하고/,
          );
          const hint = page.locator('[data-hint="move"]');
          assert.match(await hint.textContent(), /손잡이를 끌어 옮길 수 있습니다/);
          await hint.getByRole('button', { name: '알겠어요' }).click();
          await hint.waitFor({ state: 'detached' });
          // Whoever opens the form for a new site has found it: that hint goes too.
          const links = page.locator('[data-widget="links"]');
          await links.getByRole('button', { name: '추가', exact: true }).click();
          await links.getByRole('button', { name: '취소' }).click();
          await links.locator('[data-hint="sites"]').waitFor({ state: 'detached' });

          // The answers reach the agent; a reload asks nothing again and shows no spent hint.
          await waitFor('the answers at the agent', async () => {
            const body = JSON.parse(await (await fetch(`${agent.url}v1/data`)).text());
            const doc = typeof body.blob === 'string' ? JSON.parse(body.blob) : null;
            return (
              doc?.welcomed === true && doc.hints.move === false && doc.hints.sites === false && doc.name === '하늘'
            );
          });
          await page.reload();
          await page.locator('[data-widget="system"]').waitFor();
          await new Promise((r) => setTimeout(r, 1500));
          assert.equal(await welcome.count(), 0);
          assert.equal(await hint.count(), 0);

          // Reachable again from settings, with what was chosen; Escape leaves everything as it was.
          await page.getByRole('button', { name: '설정 열기' }).click();
          await page.getByRole('tab', { name: '위젯' }).click();
          await page.getByRole('button', { name: '다시 보기' }).click();
          await welcome.waitFor();
          assert.equal(await welcome.getByRole('textbox').inputValue(), '하늘');
          await page.keyboard.press('Escape');
          await welcome.waitFor({ state: 'detached' });
          assert.deepEqual(await cardIds(page), [...EVERYDAY, 'system']);

          // Another browser of the same user takes the agent's settings and is not welcomed.
          const second = await launchBrowser();
          try {
            const other = await second.page();
            await other.goto(agent.url);
            await waitFor('the greeting from the agent’s settings', async () =>
              /하늘님/.test(await other.textContent('.greeting')),
            );
            await new Promise((r) => setTimeout(r, 1500));
            assert.equal(await other.getByRole('dialog').count(), 0, 'no welcome for a known user');
            assert.deepEqual(second.errors, []);
          } finally {
            await second.close();
          }
        });
      } finally {
        await upstream.close();
      }
    },
  },
  {
    name: 'first run: without an agent the welcome still comes; skipping it keeps the everyday cards, for good',
    async run() {
      for (const port of PAGE_PORTS) assert.equal(await portInUse(port), false, `port ${port} is busy`);
      const server = await serveDist(STATIC_PORT);
      const browser = await launchBrowser({ width: 390, height: 844, args: ELSEWHERE_ARGS });
      try {
        const page = await browser.page();
        await page.goto(server.elsewhereUrl);
        const welcome = page.getByRole('dialog', { name: '반갑습니다' });
        await welcome.waitFor({ timeout: 10000 });
        await welcome.getByRole('button', { name: '다음' }).click();
        assert.match(await welcome.textContent(), /실행 중일 때 찾을 수 있습니다/);
        assert.equal(await welcome.getByRole('button', { name: '다른 지역 찾기' }).count(), 0);
        await screenshot(page, 'first-run-no-agent');
        await welcome.getByRole('button', { name: '건너뛰기' }).click();
        await welcome.waitFor({ state: 'detached' });
        await waitFor('the everyday cards', async () => (await cardIds(page)).join() === EVERYDAY.join());
        await page.reload();
        await page.locator('[data-widget="weather"]').waitFor();
        await new Promise((r) => setTimeout(r, 4000));
        assert.equal(await welcome.count(), 0, 'skipped once, never asked again');
        assert.deepEqual(browser.errors, []);
      } finally {
        await browser.close();
        await server.close();
      }
    },
  },
];
