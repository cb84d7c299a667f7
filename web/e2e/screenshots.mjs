// Pictures of the whole page at four widths in both themes, into e2e/screenshots/ for looking
// at the layout: a first visit (the welcome, then the page a new user starts with), every widget
// on with the agent, and in a new tab while it is not running (the page its service worker
// kept). Run on demand ("npm run screenshots"), not with the tests.
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { waitFor, waitForSource } from './harness.mjs';
import { settled, withFullPage } from './full-page.mjs';

const OUT = join(dirname(fileURLToPath(import.meta.url)), 'screenshots');
const WIDTHS = [390, 768, 1280, 1920];

async function shoot(page, prefix) {
  for (const width of WIDTHS) {
    await page.setViewportSize({ width, height: 900 });
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      await waitFor(`the ${scheme} theme`, async () => (await page.getAttribute('html', 'data-theme')) === scheme);
      await new Promise((r) => setTimeout(r, 400));
      const file = join(OUT, `${prefix}-${width}-${scheme}.png`);
      await page.screenshot({ path: file, fullPage: true });
      console.log(file);
      if (width === WIDTHS[0]) {
        // The phone page is long: its first screens apart as well, to look at closely.
        const tall = await page.evaluate(() => document.documentElement.scrollHeight);
        for (let part = 0; part < 3 && part * 1600 < tall; part++) {
          await page.screenshot({
            path: join(OUT, `${prefix}-${width}-${scheme}-part${part + 1}.png`),
            fullPage: true,
            clip: { x: 0, y: part * 1600, width, height: 1600 },
          });
        }
      }
    }
  }
}

mkdirSync(OUT, { recursive: true });
await withFullPage({ width: WIDTHS[0], fresh: true }, async ({ agent, page }) => {
  await page.goto(agent.url);
  const welcome = page.getByRole('dialog', { name: '반갑습니다' });
  await welcome.waitFor({ timeout: 15000 });
  await shoot(page, 'first-run');
  await welcome.getByRole('button', { name: '다음' }).click();
  await welcome.getByRole('button', { name: '다음' }).click();
  await shoot(page, 'first-run-cards');
  await welcome.getByRole('button', { name: '시작하기' }).click();
  await shoot(page, 'first-page');
});
await withFullPage({ width: WIDTHS[0], serviceWorkers: 'allow' }, async ({ agent, browser, page }) => {
  await page.goto(agent.url);
  await waitForSource(page, 'agent');
  await settled(page);
  // A few samples so the network graph shows a line.
  await new Promise((r) => setTimeout(r, 6000));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await shoot(page, 'page');
  await agent.stop();
  const tab = await browser.context.newPage();
  await tab.goto(agent.url);
  await tab.getByTestId('agent-away').waitFor({ timeout: 10000 });
  await shoot(tab, 'no-agent');
});
