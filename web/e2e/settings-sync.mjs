// Settings that many tabs share and that reach the agent even when it was away.
import assert from 'node:assert/strict';
import { launchBrowser, onlyWidgets, waitFor, withAgent } from './harness.mjs';

async function agentSettings(port) {
  const res = await fetch(`http://127.0.0.1:${port}/v1/data`);
  const data = JSON.parse(await res.text());
  return typeof data.blob === 'string' ? JSON.parse(data.blob) : null;
}

const memoOf = (doc) => doc?.widgets.find((w) => w.id === 'notes')?.settings.text;
const todosOf = (doc) => (doc?.widgets.find((w) => w.id === 'todo')?.settings.items ?? []).map((t) => t.text);
const memoBox = (page) => page.getByRole('textbox', { name: '메모' });
const caretOf = (page) => memoBox(page).evaluate((el) => [el.selectionStart, el.selectionEnd]);
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('hubora-v2')));
/** Whether the page has reached the agent: it asks it for the settings document once it has. */
const connected = (page) => page.waitForResponse((r) => r.url().endsWith('/v1/data'), { timeout: 15000 });

export const cases = [
  {
    name: 'settings: two browsers edit the same to-do list and memo and neither undoes the other',
    async run() {
      await withAgent({ settings: onlyWidgets({ todo: {}, notes: {} }) }, async ({ agent, page }) => {
        await Promise.all([connected(page), page.goto(agent.url)]);
        await waitFor('the first copy at the agent', async () => (await agentSettings(agent.port)) !== null);
        // A second browser keeps storage of its own: it knows the settings only through the agent.
        const second = await launchBrowser();
        try {
          const other = await second.page();
          await Promise.all([connected(other), other.goto(agent.url)]);
          await memoBox(page).fill('첫 줄');
          await waitFor('the memo in the other browser', async () => (await memoBox(other).inputValue()) === '첫 줄');

          // Both edit before either can hear of the other: a to-do here, the memo there.
          await memoBox(other).focus();
          await memoBox(other).evaluate((el) => el.setSelectionRange(1, 1));
          await page.getByRole('textbox', { name: '할 일' }).fill('우유 사기');
          await page.getByRole('textbox', { name: '할 일' }).press('Enter');
          await other.keyboard.type('X');
          for (const [what, tab] of [
            ['this browser', page],
            ['the other browser', other],
          ]) {
            await waitFor(`both edits in ${what}`, async () => {
              const doc = await stored(tab);
              return memoOf(doc) === '첫X 줄' && todosOf(doc).join() === '우유 사기';
            });
          }
          await waitFor('the to-do shown in the other browser', async () =>
            (await other.locator('.todo-text').allTextContents()).includes('우유 사기'),
          );

          // An edit arriving from elsewhere leaves the caret of the one typing where it was.
          assert.deepEqual(await caretOf(other), [2, 2]);
          await memoBox(page).press('End');
          await memoBox(page).pressSequentially('!');
          await waitFor(
            'the appended memo in the other browser',
            async () => (await memoBox(other).inputValue()) === '첫X 줄!',
          );
          assert.deepEqual(await caretOf(other), [2, 2]);

          // While nothing changes, each page asks at most once a second and is told so without a body.
          const asked = [];
          other.on('response', (r) => r.url().endsWith('/v1/data') && asked.push(r.status()));
          await new Promise((r) => setTimeout(r, 5000));
          assert.ok(asked.length >= 2 && asked.length <= 5, `asked ${asked.length} times in 5 s`);
          assert.ok(
            asked.every((status) => status === 304),
            `answers ${asked}`,
          );

          const doc = await agentSettings(agent.port);
          assert.equal(memoOf(doc), '첫X 줄!');
          assert.deepEqual(todosOf(doc), ['우유 사기']);
          await page.reload();
          // The list is drawn once the page has read its settings, which may follow the load event.
          await waitFor(
            'the to-do after a reload',
            async () => (await page.locator('.todo-text').allTextContents()).join() === '우유 사기',
          );
          assert.equal(await memoBox(page).inputValue(), '첫X 줄!');
          assert.deepEqual(second.errors, [], "the other browser's page threw errors");
        } finally {
          await second.close();
        }
      });
    },
  },
  {
    name: 'settings: two tabs edit different settings at once and nothing is lost',
    async run() {
      await withAgent({ settings: onlyWidgets({ notes: {} }) }, async ({ agent, browser, page }) => {
        const other = await browser.context.newPage();
        await Promise.all([connected(page), page.goto(agent.url)]);
        await Promise.all([connected(other), other.goto(agent.url)]);
        // One tab types a memo while the other turns the 24-hour clock off.
        await page.getByRole('textbox', { name: '메모' }).fill('우유 사기');
        await other.getByRole('button', { name: '설정 열기' }).click();
        await other.getByRole('switch', { name: '24시간 시계' }).click();
        await other.keyboard.press('Escape');
        await page.getByRole('textbox', { name: '메모' }).pressSequentially(', 빵');
        for (const tab of [page, other]) {
          await waitFor('both edits in every tab', async () => {
            const doc = await stored(tab);
            return memoOf(doc) === '우유 사기, 빵' && doc.clock24h === false;
          });
        }
        // Each tab shows the other's edit without a reload, once the storage event reaches it.
        await waitFor(
          'the memo in the other tab',
          async () => (await other.getByRole('textbox', { name: '메모' }).inputValue()) === '우유 사기, 빵',
        );
        await waitFor('the 12-hour clock in the first tab', async () =>
          /^(오전|오후)/.test(await page.textContent('.time')),
        );
        await waitFor(
          'both edits at the agent',
          async () => {
            const doc = await agentSettings(agent.port);
            return memoOf(doc) === '우유 사기, 빵' && doc.clock24h === false;
          },
          10000,
          250,
        );
      });
    },
  },
  {
    name: 'settings: an edit made while the agent is stopped reaches it after a restart',
    async run() {
      await withAgent({ settings: onlyWidgets({ notes: {} }) }, async ({ agent, page, restart }) => {
        await Promise.all([connected(page), page.goto(agent.url)]);
        await waitFor(
          'the first copy at the agent',
          async () => (await agentSettings(agent.port)) !== null,
          10000,
          250,
        );
        await agent.stop();
        await page.getByRole('textbox', { name: '메모' }).fill('에이전트가 없을 때 쓴 메모');
        await new Promise((r) => setTimeout(r, 2000));
        assert.equal(await page.evaluate(() => localStorage.getItem('hubora-sync-pending')), '1');
        const back = await restart();
        await waitFor(
          'the memo at the restarted agent',
          async () => memoOf(await agentSettings(back.port)) === '에이전트가 없을 때 쓴 메모',
          30000,
          500,
        );
        await waitFor(
          'nothing left pending',
          async () => (await page.evaluate(() => localStorage.getItem('hubora-sync-pending'))) === null,
        );
      });
    },
  },
];
