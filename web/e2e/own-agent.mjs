// A page an agent served speaks to that agent only: when it stops, the page says
// so and never turns to another agent on the next port (which may hold another
// profile's settings); when the agent on its port runs for another user of this
// computer, the page says that instead and sends it nothing.
import assert from 'node:assert/strict';
import {
  agentProfile,
  EARLIER_DEFAULTS,
  launchBrowser,
  onlyWidgets,
  screenshot,
  seedSettings,
  serveDist,
  startAgent,
  waitFor,
  waitForPagePorts,
  waitForSource,
  withAgent,
} from './harness.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/** Every address the page asks (requests and sockets) that is not on `port`. */
function watchOtherPorts(page, port) {
  const elsewhere = [];
  const watch = (url) => {
    if (new URL(url).port !== String(port)) elsewhere.push(url);
  };
  page.on('request', (request) => watch(request.url()));
  page.on('websocket', (socket) => watch(socket.url()));
  return elsewhere;
}

async function openAgentTab(page) {
  await page.getByRole('button', { name: '설정 열기' }).click();
  await page.getByRole('tab', { name: '에이전트' }).click();
  return page.locator('dialog[open]');
}

export const cases = [
  {
    name: 'own agent: when the agent that served the page stops, the page says so and never turns to the agent on another port',
    async run() {
      // The first agent, on 8765, belongs to another profile; the page comes from the second.
      await withAgent({ settings: EARLIER_DEFAULTS }, async ({ agent: other, page }) => {
        const profile = agentProfile();
        let ours = null;
        try {
          ours = await startAgent(profile, { HUBORA_PORTS: '8766' });
          const otherData = async () => (await fetch(`${other.url}v1/data`)).text();
          const before = await otherData();
          const elsewhere = watchOtherPorts(page, ours.port);
          await page.goto(ours.url);
          await waitForSource(page, 'agent');
          await ours.stop();
          await waitForSource(page, 'reconnecting', 10000);
          const notice = page.locator('[data-testid="system-widget"] .notice');
          assert.match(await notice.textContent(), /에이전트와 연결이 끊겼습니다/);

          // A change made meanwhile waits for this agent; it never goes to the other one.
          const dialog = await openAgentTab(page);
          assert.equal(await dialog.getByTestId('agent-connection').textContent(), 'Hubora가 실행 중이 아닙니다');
          assert.match(
            await dialog.getByTestId('agent-version').textContent(),
            /^이 페이지를 보내 주는 Hubora 프로그램\(에이전트, 포트 8766\)이 꺼져 있습니다\. 시작 메뉴에서 "Hubora"를 실행하면/,
          );
          assert.equal(await dialog.getByTestId('agent-offer').count(), 0, 'no offer to find another agent');
          await screenshot(page, 'own-agent-away-tab');
          await page.getByRole('tab', { name: '모양' }).click();
          await page.getByRole('radio', { name: '어둡게' }).click();
          await page.keyboard.press('Escape');

          // The page looks again after 3 s, then after 5 s more: both times on its own port only.
          await sleep(9500);
          assert.deepEqual(elsewhere, [], 'the page asked another port');
          assert.equal(await otherData(), before, 'the other agent’s settings are untouched');
          assert.equal(await page.locator('[data-testid="system-widget"]').getAttribute('data-source'), 'reconnecting');
          await screenshot(page, 'own-agent-away');
        } finally {
          await ours?.stop();
          profile.remove();
        }
      });
    },
  },
  {
    name: 'own agent: a page whose agent runs for another user says so, and sends it no requests or settings',
    async run() {
      await waitForPagePorts();
      // Another user's agent serves the page to anyone but refuses everything else to us.
      const theirs = await serveDist(8765, { api: () => ({ status: 403, body: '{"error":"user"}' }) });
      const profile = agentProfile();
      let ours = null;
      let browser = null;
      try {
        // Our own agent runs too, on the next port; the page must not turn to it either.
        ours = await startAgent(profile, { HUBORA_PORTS: '8766' });
        browser = await launchBrowser({ width: 1280, height: 900 });
        const page = await browser.page();
        await seedSettings(page, onlyWidgets({ system: {}, processes: {}, notes: {} }));
        const elsewhere = watchOtherPorts(page, 8765);
        await page.goto(theirs.url);

        const card = page.locator('[data-widget="agent-offer"]');
        const note = card.getByTestId('agent-away');
        await note.waitFor({ timeout: 15000 });
        await waitFor(
          'the word about another user',
          async () => (await note.getAttribute('data-away')) === 'other-user',
        );
        assert.match(await card.locator('.card-title').textContent(), /다른 사용자의 에이전트/);
        assert.match(await note.textContent(), /^이 포트\(8765\)의 에이전트는 다른 사용자의 것입니다\./);
        assert.match(await note.textContent(), /에이전트를 기다리는 위젯: 프로세스/);
        assert.match(
          await page.locator('[data-testid="system-widget"] .notice').textContent(),
          /이 포트\(8765\)의 에이전트는 다른 사용자의 것입니다/,
        );
        await screenshot(page, 'other-user');

        const dialog = await openAgentTab(page);
        assert.equal(await dialog.getByTestId('agent-connection').textContent(), '다른 사용자의 에이전트');
        await screenshot(page, 'other-user-tab');
        await page.getByRole('tab', { name: '모양' }).click();
        await page.getByRole('radio', { name: '어둡게' }).click();
        await page.keyboard.press('Escape');
        await sleep(6000);

        assert.deepEqual(elsewhere, [], 'the page asked another port');
        const asked = new Set(theirs.apiRequests.map((r) => `${r.method} ${r.path}`));
        assert.deepEqual(
          [...asked].sort(),
          ['GET /v1/agent', 'WEBSOCKET /v1/stats'],
          'only the statistics stream and the question why',
        );
        assert.deepEqual(browser.errors, []);
      } finally {
        await browser?.close();
        await ours?.stop();
        await theirs.close();
        profile.remove();
      }
    },
  },
];
