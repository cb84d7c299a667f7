// axe-core over the whole page, every widget on, in both themes and with the
// settings dialog open: no critical or serious violation may remain.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { waitFor, waitForSource } from './harness.mjs';
import { settled, withFullPage } from './full-page.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

export async function violations(page, context = 'document') {
  await page.addScriptTag({ path: AXE });
  const found = await page.evaluate(async (where) => {
    const result = await window.axe.run(where === 'document' ? document : document.querySelector(where), {
      resultTypes: ['violations'],
    });
    return result.violations
      .filter((v) => v.impact === 'critical' || v.impact === 'serious')
      .map(
        (v) =>
          `${v.id} (${v.impact}): ${v.nodes.map((n) => `${n.target.join(' ')}${n.any[0]?.message ? ` — ${n.any[0].message}` : ''}`).join('; ')}`,
      );
  }, context);
  return found;
}

/** Every critical or serious violation on the page in both themes, each named with its state. */
async function inBothThemes(page, state) {
  const problems = [];
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    await waitFor(`the ${scheme} theme`, async () => (await page.getAttribute('html', 'data-theme')) === scheme);
    for (const v of await violations(page)) problems.push(`${scheme} ${state}: ${v}`);
  }
  return problems;
}

/** Tab presses from the top of the page until `target` has the keyboard, or null past `limit`. */
async function tabsTo(page, target, limit = 200) {
  // The next Tab starts where the focus last was: a mark focused at the very top moves that place.
  await page.evaluate(() => {
    const mark = document.createElement('span');
    mark.tabIndex = -1;
    document.body.prepend(mark);
    mark.focus();
    mark.remove();
  });
  for (let n = 1; n <= limit; n++) {
    await page.keyboard.press('Tab');
    if (await target.evaluate((el) => el === document.activeElement)) return n;
  }
  return null;
}

export const cases = [
  {
    name: 'accessibility: axe is clean while reconnecting and in a new tab without the agent, in both themes',
    async run() {
      await withFullPage({ width: 1280, serviceWorkers: 'allow' }, async ({ agent, browser, page }) => {
        await page.goto(agent.url);
        await waitForSource(page, 'agent');
        await settled(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const problems = [];
        await agent.stop();
        await waitForSource(page, 'reconnecting');
        problems.push(...(await inBothThemes(page, 'reconnecting')));
        const tab = await browser.context.newPage();
        await tab.goto(agent.url);
        await tab.getByTestId('agent-away').waitFor({ timeout: 10000 });
        problems.push(...(await inBothThemes(tab, 'no agent')));
        assert.deepEqual(problems, []);
      });
    },
  },
  {
    name: 'accessibility: skip links, and few tab stops to each card of the full page',
    async run() {
      await withFullPage({ width: 1280 }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await waitForSource(page, 'agent');
        await settled(page);
        assert.equal(await tabsTo(page, page.getByRole('link', { name: '검색으로 건너뛰기' })), 1);
        await page.keyboard.press('Enter');
        assert.ok(await page.locator('#web-search').evaluate((el) => el === document.activeElement));
        assert.equal(await tabsTo(page, page.getByRole('link', { name: '위젯으로 건너뛰기' })), 2);
        await page.keyboard.press('Enter');
        await page.keyboard.press('Tab');
        const first = await page.evaluate(() => document.activeElement?.closest('[data-widget]')?.dataset.widget);
        assert.ok(first, 'the first tab after the skip link is inside a card');
        const todoBox = page.getByRole('textbox', { name: '할 일' });
        const stops = await tabsTo(page, todoBox);
        console.log(`    ${stops} tab stops to the to-do box`);
        assert.ok(stops !== null && stops <= 45, `${stops} tab stops to the to-do box`);
      });
    },
  },
  {
    name: 'accessibility: no critical or serious axe violations, light and dark, page and settings dialog',
    async run() {
      await withFullPage({ width: 1280 }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await waitForSource(page, 'agent');
        await settled(page);
        assert.equal(await page.locator('h1').count(), 1, 'one top heading');
        const problems = [];
        for (const scheme of ['light', 'dark']) {
          await page.emulateMedia({ colorScheme: scheme });
          await waitFor(`the ${scheme} theme`, async () => (await page.getAttribute('html', 'data-theme')) === scheme);
          for (const v of await violations(page)) problems.push(`${scheme} page: ${v}`);
          const gear = page.getByRole('button', { name: '설정 열기' });
          await gear.click();
          await page.waitForSelector('dialog[open]');
          for (const tab of ['모양', '위젯', '에이전트']) {
            await page.getByRole('tab', { name: tab }).click();
            if (tab === '위젯')
              for (const d of await page.locator('dialog details').all()) await d.evaluate((el) => (el.open = true));
            for (const v of await violations(page, 'dialog')) problems.push(`${scheme} settings/${tab}: ${v}`);
          }
          await page.keyboard.press('Escape');
          await page.waitForSelector('dialog[open]', { state: 'detached' });
          // Focus goes back in the task after the dialog has left the page.
          await waitFor(
            'focus back on the gear after Escape',
            async () => gear.evaluate((el) => el === document.activeElement),
            2000,
            20,
          );
        }
        assert.deepEqual(problems, []);
      });
    },
  },
  {
    name: 'accessibility: the first visit’s welcome, each step, and the page after it, light and dark',
    async run() {
      await withFullPage({ width: 1280, fresh: true }, async ({ agent, page }) => {
        await page.goto(agent.url);
        const welcome = page.getByRole('dialog', { name: '반갑습니다' });
        await welcome.waitFor({ timeout: 15000 });
        const problems = [];
        for (const step of ['이름', '날씨', '카드']) {
          for (const scheme of ['light', 'dark']) {
            await page.emulateMedia({ colorScheme: scheme });
            await waitFor(
              `the ${scheme} theme`,
              async () => (await page.getAttribute('html', 'data-theme')) === scheme,
            );
            for (const v of await violations(page, 'dialog')) problems.push(`${scheme} welcome/${step}: ${v}`);
          }
          await welcome.getByRole('button', { name: step === '카드' ? '시작하기' : '다음' }).click();
        }
        await welcome.waitFor({ state: 'detached' });
        await page.locator('[data-hint="move"]').waitFor();
        problems.push(...(await inBothThemes(page, 'after the welcome')));
        assert.deepEqual(problems, []);
      });
    },
  },
];
