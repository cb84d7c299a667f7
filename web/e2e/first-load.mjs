// Main-thread tasks over 50 ms while the page first loads, every widget on, as
// a long-task observer in the page sees them. A measurement, not a test: run it
// on a quiet machine ("npm run first-load") and read the figures.
import { waitForSource } from './harness.mjs';
import { settled, withFullPage } from './full-page.mjs';

const RUNS = Number(process.env.RUNS ?? 5);

await withFullPage({ width: 1280 }, async ({ agent, page }) => {
  await page.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__longTasks.push({ start: Math.round(e.startTime), ms: Math.round(e.duration) });
    }).observe({ type: 'longtask', buffered: true });
  });
  for (let run = 1; run <= RUNS; run++) {
    await page.goto(agent.url);
    await waitForSource(page, 'agent');
    await settled(page);
    await new Promise((r) => setTimeout(r, 1500));
    const tasks = await page.evaluate(() => window.__longTasks);
    const paint = await page.evaluate(() => Math.round(performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1));
    const longest = tasks.reduce((m, t) => Math.max(m, t.ms), 0);
    console.log(`run ${run}: first paint ${paint} ms, ${tasks.length} task(s) over 50 ms, longest ${longest} ms ${JSON.stringify(tasks)}`);
  }
});
