// Arranging the page and keeping what the user made: cards moved by pointer
// and by keyboard, the to-do list across a reload, and settings saved to a file
// and taken back, or refused whole.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cardShots, onlyWidgets, tempDir, waitFor, withAgent } from './harness.mjs';

const shownOrder = (page) =>
  page.locator('main.grid > [data-widget]').evaluateAll((cards) => cards.map((c) => c.dataset.widget));
const storedOrder = (page) =>
  page.evaluate(() =>
    JSON.parse(localStorage.getItem('hubora-v2'))
      .widgets.filter((w) => w.visible)
      .map((w) => w.id),
  );
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('hubora-v2')));

/** What the agent holds of the settings, as the page would read it back. */
async function agentSettings(agent) {
  const doc = await (await fetch(`${agent.url}v1/data`)).json();
  return doc.blob ? JSON.parse(doc.blob) : null;
}

const THREE = onlyWidgets({ notes: { text: '첫째' }, todo: {}, links: { links: [] } });

/** Enough cards that need no outside data for a page several screens tall at 390 px. */
const TALL = onlyWidgets({
  notes: { text: '맨 위' },
  todo: {},
  links: {},
  websearch: {},
  gemini: {},
  speedtest: {},
  github: {},
  calendar: {},
});

export const cases = [
  {
    name: 'arrange: a card dragged to the window edge scrolls the page, its picture under the pointer',
    async run() {
      await withAgent({ width: 390, settings: TALL }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await waitFor('eight cards', async () => (await shownOrder(page)).length === 8);
        const { height, scrolled } = await page.evaluate(() => ({
          height: window.innerHeight,
          scrolled: document.documentElement.scrollHeight,
        }));
        assert.ok(scrolled > height * 2, `a page ${scrolled} px tall in a window of ${height}`);
        const grip = await page.getByRole('button', { name: '메모 위젯 옮기기' }).boundingBox();
        await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2);
        await page.mouse.down();
        await page.mouse.move(195, height - 4, { steps: 10 });
        const picture = page.locator('.drag-picture');
        assert.equal(await picture.count(), 1, 'a picture of the card follows the pointer');
        const shown = await picture.boundingBox();
        assert.ok(shown.y + shown.height > height - 60, 'the picture is where the pointer is');
        await waitFor(
          'the page scrolled to its end',
          () => page.evaluate(() => window.scrollY + window.innerHeight >= document.documentElement.scrollHeight - 2),
          15000,
        );
        const last = await page.locator('[data-widget="calendar"]').boundingBox();
        await page.mouse.move(195, Math.min(height - 80, last.y + last.height * 0.75), { steps: 4 });
        await page.mouse.up();
        assert.equal(await picture.count(), 0, 'the picture goes with the drop');
        // Beside the last card: after it, or before it when the pointer is in its upper half.
        await waitFor('the card moved to the end', async () => (await shownOrder(page)).indexOf('notes') >= 6);
      });
    },
  },
  {
    name: 'arrange: a card dragged by its grip onto another lands there, and the order is kept',
    async run() {
      await withAgent({ settings: THREE }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await waitFor('three cards', async () => (await shownOrder(page)).length === 3);
        assert.deepEqual(await shownOrder(page), ['notes', 'todo', 'links']);
        const grip = page.getByRole('button', { name: '메모 위젯 옮기기' });
        const from = await grip.boundingBox();
        const target = await page.locator('[data-widget="links"]').boundingBox();
        await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
        await page.mouse.down();
        await page.mouse.move(target.x + target.width / 2, target.y + target.height * 0.75, { steps: 8 });
        assert.equal(
          await page
            .locator('[data-widget="links"]')
            .getAttribute('class')
            .then((c) => c.includes('drop-after')),
          true,
          'the drop line shows',
        );
        await page.mouse.up();
        await waitFor('the new order', async () => (await shownOrder(page)).join() === 'todo,links,notes');
        assert.match(
          await page.getByTestId('arrange-said').textContent(),
          /메모 위젯을 3개 중 3번째 자리에 놓았습니다/,
        );
        assert.deepEqual(await storedOrder(page), ['todo', 'links', 'notes']);
        await waitFor(
          'the order at the agent',
          async () =>
            (await agentSettings(agent))?.widgets
              .filter((w) => w.visible)
              .map((w) => w.id)
              .join() === 'todo,links,notes',
        );
        await page.reload();
        await waitFor(
          'three cards after the reload',
          async () => (await shownOrder(page)).join() === 'todo,links,notes',
        );

        // A drag called off with Escape moves nothing, wherever the pointer is let go.
        const again = await page.getByRole('button', { name: '메모 위젯 옮기기' }).boundingBox();
        const first = await page.locator('[data-widget="todo"]').boundingBox();
        await page.mouse.move(again.x + again.width / 2, again.y + again.height / 2);
        await page.mouse.down();
        await page.mouse.move(first.x + first.width / 2, first.y + 10, { steps: 5 });
        await page.keyboard.press('Escape');
        await page.mouse.up();
        assert.match(await page.getByTestId('arrange-said').textContent(), /취소했습니다/);
        assert.deepEqual(await shownOrder(page), ['todo', 'links', 'notes']);
        assert.deepEqual(await storedOrder(page), ['todo', 'links', 'notes']);
      });
    },
  },
  {
    name: 'arrange: the keyboard picks a card up, moves it with the arrows, puts it down, and Escape puts it back',
    async run() {
      await withAgent({ settings: THREE }, async ({ agent, page }) => {
        await page.goto(agent.url);
        await waitFor('three cards', async () => (await shownOrder(page)).length === 3);
        const grip = page.getByRole('button', { name: '바로가기 위젯 옮기기' });
        assert.equal(await grip.getAttribute('aria-describedby'), 'arrange-help');
        await grip.focus();
        await page.keyboard.press('Space');
        assert.match(
          await page.getByTestId('arrange-said').textContent(),
          /바로가기 위젯을 잡았습니다. 지금 3개 중 3번째/,
        );
        await page.keyboard.press('ArrowUp');
        await page.keyboard.press('ArrowUp');
        await waitFor('the card moved first', async () => (await shownOrder(page)).join() === 'links,notes,todo');
        assert.match(await page.getByTestId('arrange-said').textContent(), /바로가기: 3개 중 1번째/);
        assert.ok(await grip.evaluate((el) => el === document.activeElement), 'the grip keeps the keyboard');
        await page.keyboard.press('Space');
        assert.match(await page.getByTestId('arrange-said').textContent(), /놓았습니다/);
        assert.deepEqual(await storedOrder(page), ['links', 'notes', 'todo']);

        await page.keyboard.press('Enter');
        await page.keyboard.press('ArrowDown');
        await waitFor('the card one down', async () => (await shownOrder(page)).join() === 'notes,links,todo');
        await page.keyboard.press('Escape');
        await waitFor('the card back', async () => (await shownOrder(page)).join() === 'links,notes,todo');
        assert.match(await page.getByTestId('arrange-said').textContent(), /취소했습니다/);
        assert.deepEqual(await storedOrder(page), ['links', 'notes', 'todo']);
      });
    },
  },
  {
    name: 'to-do: items added, ticked, reordered and cleared are kept across a reload',
    async run() {
      await withAgent({ settings: onlyWidgets({ todo: {} }) }, async ({ agent, page }) => {
        await page.goto(agent.url);
        const card = page.locator('[data-widget="todo"]');
        const input = card.getByRole('textbox', { name: '할 일' });
        for (const text of ['우유 사기', '보고서 보내기', '운동하기']) {
          await input.fill(text);
          await input.press('Enter');
        }
        const items = () =>
          card
            .locator('.todo-item')
            .evaluateAll((li) => li.map((l) => `${l.dataset.todo}${l.classList.contains('done') ? ' ✓' : ''}`));
        await waitFor('three items', async () => (await items()).length === 3);
        await card.getByRole('checkbox', { name: '보고서 보내기' }).check();
        await card.getByRole('button', { name: '운동하기 위로' }).click();
        assert.deepEqual(await items(), ['우유 사기', '운동하기', '보고서 보내기 ✓']);
        await cardShots(page, 'todo', 'todo');
        await page.reload();
        await waitFor(
          'the list after the reload',
          async () => (await items()).join() === '우유 사기,운동하기,보고서 보내기 ✓',
        );
        await card.getByRole('button', { name: '완료한 일 지우기' }).click();
        assert.deepEqual(await items(), ['우유 사기', '운동하기']);
        await page.reload();
        await waitFor('the cleared list after the reload', async () => (await items()).join() === '우유 사기,운동하기');
        await waitFor(
          'the list at the agent',
          async () => (await agentSettings(agent))?.widgets.find((w) => w.id === 'todo').settings.items.length === 2,
        );
      });
    },
  },
  {
    name: 'settings file: exported settings imported back give the same settings; an invalid file changes nothing',
    async run() {
      const folder = tempDir('settings-file');
      await withAgent(
        {
          settings: onlyWidgets(
            { notes: { text: '내보낸 메모' }, todo: { items: [{ id: 'a', text: '할 일 하나', done: true }] } },
            { name: '하늘', theme: 'dark' },
          ),
        },
        async ({ agent, page }) => {
          await page.goto(agent.url);
          await page.locator('[data-widget="todo"] .todo-item').waitFor();
          await page.getByRole('button', { name: '설정 열기' }).click();
          const dialog = page.locator('dialog[open]');
          const saving = page.waitForEvent('download');
          await dialog.getByRole('button', { name: '내보내기' }).click();
          const download = await saving;
          assert.match(download.suggestedFilename(), /^hubora-settings-\d{4}-\d{2}-\d{2}\.json$/);
          const exported = join(folder, download.suggestedFilename());
          await download.saveAs(exported);
          // The file holds the settings as the page reads them: the seeded ones with every default filled in.
          const before = JSON.parse(readFileSync(exported, 'utf8')).settings;
          // A document stored before the welcome counts as welcomed, with no hints left to show.
          assert.deepEqual({ ...(await stored(page)), background: 'glow', welcomed: true, hints: {} }, before);

          // Change things, then take the file back.
          await dialog.getByRole('radio', { name: '밝게' }).click();
          await dialog.getByRole('textbox', { name: '이름' }).fill('바뀐 이름');
          assert.notDeepEqual(await stored(page), before);
          await dialog.getByTestId('import-file').setInputFiles(exported);
          const confirm = dialog.getByTestId('import-confirm');
          await confirm.waitFor();
          assert.deepEqual((await stored(page)).name, '바뀐 이름', 'nothing changes before the answer');
          await confirm.getByRole('button', { name: '바꾸기' }).click();
          await waitFor(
            'the imported settings',
            async () => JSON.stringify(await stored(page)) === JSON.stringify(before),
          );
          assert.match(await dialog.getByTestId('settings-file-said').textContent(), /설정을 가져왔습니다/);
          await waitFor(
            'the imported settings at the agent',
            async () => JSON.stringify(await agentSettings(agent)) === JSON.stringify(before),
          );

          // A file with one wrong member is refused whole.
          const bad = JSON.parse(readFileSync(exported, 'utf8'));
          bad.settings.name = '고친 이름';
          bad.settings.theme = 'pink';
          writeFileSync(join(folder, 'bad.json'), JSON.stringify(bad));
          writeFileSync(join(folder, 'not.json'), '{"kind":"hubora-settings",');
          for (const [file, reason] of [
            ['bad.json', '‘테마’ 설정 값이 올바르지 않습니다'],
            ['not.json', 'JSON 파일이 아닙니다'],
          ]) {
            await dialog.getByTestId('import-file').setInputFiles(join(folder, file));
            await waitFor(`the refusal of ${file}`, async () =>
              (await dialog.getByTestId('settings-file-said').textContent()).includes(reason),
            );
            assert.equal(await dialog.getByTestId('import-confirm').count(), 0);
            assert.equal(JSON.stringify(await stored(page)), JSON.stringify(before), `${file} changed nothing`);
          }
          assert.equal(JSON.stringify(await agentSettings(agent)), JSON.stringify(before));
        },
      );
    },
  },
];
