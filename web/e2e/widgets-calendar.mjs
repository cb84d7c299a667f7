// The calendar knows Korea's public holidays (lunar and substitute ones too), in red with their
// names, and each day's lunar date; the module that knows them loads only with the card.
import assert from 'node:assert/strict';
import { cardShots, onlyWidgets, waitFor, withAgent } from './harness.mjs';

/** Steps the card to a month with its own buttons. */
async function showMonth(card, year, month) {
  const wanted = year * 12 + month - 1;
  for (let i = 0; i < 240; i++) {
    const [y, m] = (await card.locator('.calendar-title').textContent()).match(/\d+/g).map(Number);
    const at = y * 12 + m - 1;
    if (at === wanted) return;
    await card.getByRole('button', { name: at < wanted ? '다음 달' : '이전 달' }).click();
  }
  throw new Error(`the calendar never showed ${year}-${month}`);
}

const dayButton = (card, day) =>
  card.locator('button.calendar-day:not(.outside)').filter({ hasText: new RegExp(`^${day}(\\D|$)`) });

export const cases = [
  {
    name: 'calendar: 성탄절 2026 and 설날 2027 in red with their names, and their lunar dates',
    async run() {
      await withAgent({ settings: onlyWidgets({ calendar: {} }) }, async ({ agent, page }) => {
        const scripts = [];
        page.on('request', (req) => req.resourceType() === 'script' && scripts.push(new URL(req.url()).pathname));
        await page.goto(agent.url);
        const card = page.locator('[data-widget="calendar"]');
        await showMonth(card, 2026, 12);
        const christmas = dayButton(card, 25);
        await waitFor('Christmas marked', async () => /sun/.test(await christmas.getAttribute('class')));
        assert.match(await christmas.textContent(), /25 \(기독탄신일\)/);
        assert.match(await card.getByTestId('month-holidays').textContent(), /^25일 \(금\) 기독탄신일$/);
        await christmas.click();
        assert.equal(
          await card.getByTestId('day-view').textContent(),
          '12월 25일 금요일 · 음력 11월 17일 · 기독탄신일',
        );
        const red = await christmas.evaluate((b) => getComputedStyle(b).color);
        const sunday = await dayButton(card, 20).evaluate((b) => getComputedStyle(b).color);
        assert.equal(red, sunday, 'a holiday is red like a Sunday');

        await showMonth(card, 2027, 2);
        await waitFor('the lunar new year marked', async () =>
          /설날/.test(await card.getByTestId('month-holidays').textContent()),
        );
        assert.deepEqual(await card.getByTestId('month-holidays').locator('li').allTextContents(), [
          '6일 (토) 설날 전날',
          '7일 (일) 설날',
          '8일 (월) 설날 다음 날',
          '9일 (화) 대체공휴일(설날)',
        ]);
        assert.match(await dayButton(card, 9).getAttribute('class'), /sun/);
        // The days are one tab stop: arrows walk them.
        await dayButton(card, 6).focus();
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
        assert.equal(await card.getByTestId('day-view').textContent(), '2월 13일 토요일 · 음력 1월 7일');
        await dayButton(card, 7).click();
        assert.equal(await card.getByTestId('day-view').textContent(), '2월 7일 일요일 · 음력 1월 1일 · 설날');
        await cardShots(page, 'calendar', 'calendar-holidays');
        assert.ok(
          scripts.some((p) => /koreanDays/.test(p)),
          `the holiday module loaded: ${scripts.join(' ')}`,
        );
      });
    },
  },
  {
    name: 'calendar: a page without the calendar card loads nothing of its holidays',
    async run() {
      await withAgent({ settings: onlyWidgets({ notes: {} }) }, async ({ agent, page }) => {
        const scripts = [];
        page.on('request', (req) => req.resourceType() === 'script' && scripts.push(new URL(req.url()).pathname));
        await page.goto(agent.url);
        await page.locator('[data-widget="notes"]').waitFor();
        await new Promise((r) => setTimeout(r, 1500));
        assert.ok(scripts.length > 0);
        assert.deepEqual(
          scripts.filter((p) => /koreanDays|\/20\d\d-/.test(p)),
          [],
        );
      });
    },
  },
];
