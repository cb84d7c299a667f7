// The main thread's busy share of a page left open, visible and then hidden, over 30 s each.
// A measurement, not a test: run it on a quiet machine ("npm run idle-cost") and read the figures.
import { idleCost, withIdlePage } from './idle.mjs';

const SECONDS = Number(process.env.SECONDS_EACH ?? 30);

const line = (what, { layouts, busy }) =>
  console.log(`${what}: ${(busy * 100).toFixed(2)} % of a core, ${layouts.toFixed(2)} layouts/s over ${SECONDS} s`);

await withIdlePage(async (page) => {
  line('visible', await idleCost(page, SECONDS));
  // Another tab in front hides this one, as switching tabs does.
  const front = await page.context().newPage();
  await front.bringToFront();
  await page
    .waitForFunction(() => document.visibilityState === 'hidden', null, { timeout: 5000 })
    .catch(() => {
      console.log('(the browser did not report the page hidden)');
    });
  line('hidden', await idleCost(page, SECONDS));
});
