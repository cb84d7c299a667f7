// Pictures of the whole page, every widget on, at four widths in both themes,
// into e2e/screenshots/ for looking at the layout. Run on demand
// ("npm run screenshots"), not with the tests.
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { waitFor, waitForSource } from './harness.mjs';
import { settled, withFullPage } from './full-page.mjs';

const OUT = join(dirname(fileURLToPath(import.meta.url)), 'screenshots');
const WIDTHS = [390, 768, 1280, 1920];

mkdirSync(OUT, { recursive: true });
await withFullPage({ width: WIDTHS[0] }, async ({ agent, page }) => {
  await page.goto(agent.url);
  await waitForSource(page, 'agent');
  await settled(page);
  // A few samples so the network graph shows a line.
  await new Promise((r) => setTimeout(r, 6000));
  for (const width of WIDTHS) {
    await page.setViewportSize({ width, height: 900 });
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      await waitFor(`the ${scheme} theme`, async () => (await page.getAttribute('html', 'data-theme')) === scheme);
      await new Promise((r) => setTimeout(r, 400));
      const file = join(OUT, `page-${width}-${scheme}.png`);
      await page.screenshot({ path: file, fullPage: true });
      console.log(file);
      if (width === WIDTHS[0]) {
        // The phone page is long: its first screens apart as well, to look at closely.
        for (let part = 0; part < 3; part++) {
          await page.screenshot({
            path: join(OUT, `page-${width}-${scheme}-part${part + 1}.png`),
            fullPage: true,
            clip: { x: 0, y: part * 1600, width, height: 1600 },
          });
        }
      }
    }
  }
});
