// Shortcuts edited on their card: added by the "+" tile, renamed and readdressed in place,
// reordered by keyboard and pointer with each step said, deleted with an undo.
import assert from 'node:assert/strict';
import { violations } from './a11y.mjs';
import { cardShots, onlyWidgets, waitFor, withAgent } from './harness.mjs';

const LINKS = [
  { id: 'a', title: '가', url: 'https://a.example/' },
  { id: 'b', title: '나', url: 'https://b.example/' },
  { id: 'c', title: '다', url: 'https://c.example/' },
];

const stored = (page) =>
  page.evaluate(() =>
    JSON.parse(localStorage.getItem('hubora-v2'))
      .widgets.find((w) => w.id === 'links')
      .settings.links.map((l) => `${l.title} ${l.url}`),
  );
const rowTitles = (card) => card.locator('.link-row input:first-child').evaluateAll((ins) => ins.map((i) => i.value));

export const cases = [
  {
    name: 'shortcuts: added by the + tile, renamed and readdressed in place, reordered by keyboard and pointer, deleted with undo',
    async run() {
      await withAgent({ settings: onlyWidgets({ links: { links: LINKS } }) }, async ({ agent, page }) => {
        await page.goto(agent.url);
        const card = page.locator('[data-widget="links"]');
        await card.getByRole('button', { name: '추가', exact: true }).click();
        await card.getByRole('textbox', { name: '주소' }).fill('javascript:alert(1)');
        await page.keyboard.press('Enter');
        assert.match(await card.getByRole('alert').textContent(), /http 또는 https 주소/);
        await card.getByRole('textbox', { name: '주소' }).fill('d.example');
        await page.keyboard.press('Enter');
        // No name given: the icon route tells no site title, so the host names it.
        const added = card.getByRole('link', { name: 'd.example' });
        await added.waitFor();
        assert.ok(await added.evaluate((a) => a === document.activeElement), 'the new tile has the keyboard');

        await card.getByRole('button', { name: '바로가기 편집' }).click();
        await card.getByRole('textbox', { name: '가 이름', exact: true }).fill('가나다');
        await page.keyboard.press('Tab');
        const address = card.getByRole('textbox', { name: '나 주소', exact: true });
        await address.fill('ftp://b.example');
        await page.keyboard.press('Enter');
        assert.match(await card.getByRole('alert').textContent(), /http 또는 https 주소/);
        await address.fill('b2.example/start');
        await page.keyboard.press('Enter');
        await waitFor(
          'the edits stored',
          async () =>
            (await stored(page)).join() ===
            '가나다 https://a.example/,나 https://b2.example/start,다 https://c.example/,d.example https://d.example/',
        );

        // Keyboard: picked up, three places up, put down; then picked up and put back with Escape.
        const said = card.getByTestId('links-said');
        const grip = card.getByRole('button', { name: 'd.example 옮기기', exact: true });
        await grip.focus();
        await page.keyboard.press('Space');
        assert.match(await said.textContent(), /d\.example[을를] 잡았습니다\. 지금 4개 중 4번째/);
        for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowUp');
        assert.equal(await said.textContent(), 'd.example: 4개 중 1번째');
        await page.keyboard.press('Space');
        assert.deepEqual(await rowTitles(card), ['d.example', '가나다', '나', '다']);
        await card.getByRole('button', { name: '다 옮기기', exact: true }).focus();
        await page.keyboard.press('Space');
        await page.keyboard.press('ArrowUp');
        await page.keyboard.press('Escape');
        assert.match(await said.textContent(), /취소했습니다\. 다: 4개 중 4번째/);
        assert.deepEqual(await rowTitles(card), ['d.example', '가나다', '나', '다']);

        // Pointer: the first row dragged onto the lower half of the last.
        const from = await grip.boundingBox();
        const last = await card.locator('.link-row').last().boundingBox();
        await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
        await page.mouse.down();
        await page.mouse.move(last.x + last.width / 2, last.y + last.height * 0.75, { steps: 6 });
        assert.match(await card.locator('.link-row').last().getAttribute('class'), /drop-after/);
        await page.mouse.up();
        assert.deepEqual(await rowTitles(card), ['가나다', '나', '다', 'd.example']);
        assert.equal(await said.textContent(), 'd.example: 4개 중 4번째에 놓았습니다.');

        // Deleted from the keyboard: the next row takes the keyboard; the undo puts it back in place.
        await card.getByRole('button', { name: '나 삭제', exact: true }).focus();
        await page.keyboard.press('Enter');
        assert.deepEqual(await rowTitles(card), ['가나다', '다', 'd.example']);
        assert.ok(
          await card
            .getByRole('button', { name: '다 삭제', exact: true })
            .evaluate((b) => b === document.activeElement),
          'the next row has the keyboard',
        );
        assert.match(await card.locator('.undo-bar').textContent(), /‘나’ 바로가기를 지웠습니다/);
        await cardShots(page, 'links', 'links-edit');
        assert.deepEqual(await violations(page, '[data-widget="links"]'), [], 'axe in edit mode');
        await card.getByRole('button', { name: '되돌리기' }).click();
        assert.deepEqual(await rowTitles(card), ['가나다', '나', '다', 'd.example']);
        await card.getByRole('button', { name: '바로가기 편집 완료' }).click();
        assert.deepEqual(await card.locator('.link-title').allTextContents(), [
          '가나다',
          '나',
          '다',
          'd.example',
          '추가',
        ]);
        await waitFor(
          'the order stored',
          async () =>
            (await stored(page)).join() ===
            '가나다 https://a.example/,나 https://b2.example/start,다 https://c.example/,d.example https://d.example/',
        );

        // The agent holds it too, so a reload (or another browser) shows the same.
        await waitFor('the agent to hold the shortcuts', async () => {
          const body = JSON.parse(await (await fetch(`${agent.url}v1/data`)).text());
          return typeof body.blob === 'string' && body.blob.includes('b2.example/start');
        });
        await page.reload();
        await waitFor(
          'the shortcuts after a reload',
          async () => (await card.locator('.link-title').allTextContents()).join() === '가나다,나,다,d.example,추가',
        );
      });
    },
  },
];
