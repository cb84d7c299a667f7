// A page its agent served opens in a new tab while that agent is not running, from the copy its
// service worker keeps, and the agent takes over again once it answers.
import assert from 'node:assert/strict';
import { onlyWidgets, screenshot, waitFor, waitForSource, withAgent } from './harness.mjs';

const SETTINGS = onlyWidgets({ system: {}, notes: { text: '지난번에 적은 메모' }, todo: {}, processes: {} });

/** How many of the page's files its worker keeps. */
const keptFiles = (page) =>
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await (await caches.open('hubora-page')).keys()).map((r) => new URL(r.url).pathname);
  });

export const cases = [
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
        // Rounds that find nobody wait longer each time, up to 20 s by now.
        await waitForSource(tab, 'agent', 45000);
        await waitFor('the note gone', async () => (await tab.getByTestId('agent-away').count()) === 0);
        await tab.getByTestId('processes-widget').waitFor({ timeout: 10000 });
      });
    },
  },
];
