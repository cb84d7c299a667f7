// A page its agent served opens in a new tab while that agent is not running, from the copy its
// service worker keeps, and the agent takes over again once it answers.
import assert from 'node:assert/strict';
import { settled, withFullPage } from './full-page.mjs';
import { onlyWidgets, screenshot, waitFor, waitForSource, withAgent } from './harness.mjs';

const SETTINGS = onlyWidgets({ system: {}, notes: { text: '지난번에 적은 메모' }, todo: {}, processes: {} });

/** How many of the page's files its worker keeps. */
const keptFiles = (page) =>
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await (await caches.open('hubora-page')).keys()).map((r) => new URL(r.url).pathname);
  });

const firstNews = (page) => page.locator('[data-widget="news"] .news-title').first();
const newsNote = (page) => page.locator('[data-widget="news"] [data-testid="stale-note"]');

export const cases = [
  {
    name: 'cards show what they last showed: at once on a repeat visit, and in a new tab without the agent',
    async run() {
      await withFullPage({ serviceWorkers: 'allow' }, async ({ agent, browser, page }) => {
        await page.goto(agent.url);
        await waitForSource(page, 'agent');
        await settled(page);
        const title = await firstNews(page).textContent();
        await waitFor('the page kept by its worker', async () => (await keptFiles(page)).includes('/'));

        // The feed answers late this time: the card shows its last items meanwhile, marked as such.
        let answer;
        const late = new Promise((r) => (answer = r));
        await page.route(/\/v1\/rss/, async (route) => {
          await late;
          await route.continue();
        });
        await page.reload();
        await firstNews(page).waitFor({ timeout: 5000 });
        assert.equal(await firstNews(page).textContent(), title);
        assert.match(await newsNote(page).textContent(), /^\d\d:\d\d 기준 · 새로 고치는 중$/);
        answer();
        await waitFor('the note gone once the feed answered', async () => (await newsNote(page).count()) === 0);
        await page.unroute(/\/v1\/rss/);

        await agent.stop();
        const tab = await browser.context.newPage();
        await tab.goto(agent.url);
        await firstNews(tab).waitFor({ timeout: 5000 });
        assert.equal(await firstNews(tab).textContent(), title);
        await waitFor('the card marked as out of date', async () =>
          /기준 · 에이전트 연결 끊김/.test(
            (await newsNote(tab)
              .textContent()
              .catch(() => '')) ?? '',
          ),
        );
        await screenshot(tab, 'no-agent-kept-cards');
      });
    },
  },
  {
    name: 'no agent: a new tab opens from the kept page, says how to start Hubora, and the agent takes over',
    async run() {
      await withAgent({ serviceWorkers: 'allow', settings: SETTINGS }, async ({ agent, browser, page, restart }) => {
        await page.goto(agent.url);
        await waitForSource(page, 'agent');
        await waitFor('the page kept by its worker', async () => {
          const kept = await keptFiles(page);
          return kept.includes('/') && kept.some((p) => p.endsWith('.js')) && kept.some((p) => p.endsWith('.css'));
        });

        await agent.stop();
        const tab = await browser.context.newPage();
        await tab.goto(agent.url);
        assert.equal(await tab.getByRole('textbox', { name: '메모' }).inputValue(), '지난번에 적은 메모');
        const note = tab.getByTestId('agent-away');
        await note.waitFor({ timeout: 10000 });
        assert.match(await note.textContent(), /Hubora 프로그램\(에이전트, 포트 \d+\)이 꺼져 있습니다/);
        assert.match(await note.textContent(), /시작 메뉴에서 "Hubora"를 실행하면/);
        await screenshot(tab, 'no-agent-new-tab');

        await restart();
        // Rounds that find nobody wait longer each time, up to 20 s by now; a user who comes back
        // to the tab (after starting Hubora) has it looked for at once.
        await tab.evaluate(() => window.dispatchEvent(new Event('focus')));
        await waitForSource(tab, 'agent', 10000);
        await waitFor('the note gone', async () => (await tab.getByTestId('agent-away').count()) === 0);
        await tab.getByTestId('processes-widget').waitFor({ timeout: 10000 });
      });
    },
  },
];
