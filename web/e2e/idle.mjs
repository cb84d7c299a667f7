// What a page left open costs while nothing happens: the browser test counts layouts (the old
// meters forced one every frame of their animation); "npm run idle-cost" measures the main
// thread's busy share over 30 s, visible and hidden (a measurement: run it on a quiet machine).
import assert from 'node:assert/strict';
import { waitForSource } from './harness.mjs';
import { settled, withFullPage } from './full-page.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** Layouts a second and the main thread's busy share, from Chromium's own counters. */
export async function idleCost(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const read = async () =>
    Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await read();
  await sleep(seconds * 1000);
  const after = await read();
  await cdp.detach();
  return {
    layouts: (after.LayoutCount - before.LayoutCount) / seconds,
    busy: (after.TaskDuration - before.TaskDuration) / seconds,
  };
}

/** The page with every widget on, live and settled. */
export async function withIdlePage(body) {
  await withFullPage({ width: 1280 }, async ({ agent, page }) => {
    await page.goto(agent.url);
    await waitForSource(page, 'agent');
    await settled(page);
    await sleep(3000);
    await body(page);
  });
}

const transitions = (page) =>
  page
    .locator('.meter-fill')
    .evaluateAll((fills) =>
      fills.map((f) => `${getComputedStyle(f).transitionProperty} ${getComputedStyle(f).transitionDuration}`),
    );

export const cases = [
  {
    name: 'idle: meters move by transform, stand still with reduced motion, and an idle page lays out rarely',
    async run() {
      await withIdlePage(async (page) => {
        const moving = await transitions(page);
        assert.ok(moving.length > 0, 'meters on the page');
        assert.ok(
          moving.every((t) => t.startsWith('transform ')),
          `meters animate: ${moving.join(', ')}`,
        );
        const { layouts, busy } = await idleCost(page, 10);
        console.log(`    idle: ${layouts.toFixed(1)} layouts/s, main thread ${(busy * 100).toFixed(1)} % of a core`);
        // Figures come every 1.5 s and the clock ticks every second: each may lay the page out once.
        assert.ok(layouts <= 3, `${layouts.toFixed(1)} layouts a second`);
        await page.emulateMedia({ reducedMotion: 'reduce' });
        const still = await transitions(page);
        assert.ok(
          still.every((t) => / 0s$/.test(t)),
          `meters with reduced motion: ${still.join(', ')}`,
        );
      });
    },
  },
];
