// The usage widget against the agent's own report of a seeded usage file.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cardShots, dayText, onlyWidgets, withAgent } from './harness.mjs';

function seedUsage(days) {
  return (profile) => writeFileSync(join(profile.localAppData, 'Hubora', 'usage.json'), JSON.stringify(days));
}

const card = '[data-widget="usage"]';

export const cases = [
  {
    name: 'usage: today’s leaders as bars, yesterday and the week from the usage file',
    async run() {
      const today = {
        chrome: 5400,
        카카오톡: 1800,
        code: 1200,
        'say "hi"\\tool': 600,
        explorer: 300,
        notepad: 120,
        calc: 60,
      };
      const seed = seedUsage({
        [dayText(0)]: today,
        [dayText(1)]: { code: 7200, chrome: 600 },
        [dayText(3)]: { chrome: 3000 },
        // Older than the week: must not show anywhere.
        [dayText(9)]: { winword: 99999 },
      });
      await withAgent({ seed, settings: onlyWidgets({ usage: {} }), needs: ['/v1/usage'] }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await page.waitForSelector(`${card} [data-state="filled"]`, { timeout: 15000 });
        assert.equal(await page.textContent('[data-testid="usage-today"]'), '2시간 38분');
        const names = await page.locator(`${card} .usage-apps li .ellipsis`).allTextContents();
        assert.deepEqual(
          names,
          ['chrome', '카카오톡', 'code', 'say "hi"\\tool', 'explorer'],
          'the five leaders, largest first, names as they are',
        );
        const widths = await page
          .locator(`${card} .usage-bar-fill`)
          .evaluateAll((bars) => bars.map((b) => parseFloat(b.style.width)));
        assert.equal(widths[0], 100);
        assert.ok(
          widths.every((w, i) => i === 0 || w <= widths[i - 1]),
          `bars shrink down the list: ${widths}`,
        );
        assert.match(await page.textContent('[data-testid="usage-yesterday"]'), /2시간 10분.*주로 code/);
        const week = await page.locator(`${card} .usage-week-bars li`).evaluateAll((items) =>
          items.map((li) => ({
            label: li.getAttribute('aria-label'),
            height: parseFloat(li.querySelector('.usage-col-fill').style.height),
          })),
        );
        assert.equal(week.length, 7);
        assert.deepEqual(
          week.map((d) => d.label.split(' ')[0]),
          [6, 5, 4, 3, 2, 1, 0].map(dayText),
          'oldest first, today last',
        );
        assert.equal(week[6].height, 100, 'today is the biggest day');
        assert.equal(week[4].height, 0, 'a day without records has no bar');
        assert.ok(week[3].height > 0 && week[3].height < 100);
        assert.equal(await page.textContent(`${card} .usage-week-bars li:last-child .usage-day`), '오늘');
        await cardShots(page, 'usage', 'usage');
      });
    },
  },
  {
    name: 'usage: a fresh profile shows the empty state',
    async run() {
      await withAgent({ settings: onlyWidgets({ usage: {} }), needs: ['/v1/usage'] }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await page.waitForSelector(`${card} [data-state="empty"]`, { timeout: 15000 });
        assert.match(await page.textContent(card), /아직 모은 기록이 없습니다/);
        await cardShots(page, 'usage', 'usage-empty');
      });
    },
  },
];
