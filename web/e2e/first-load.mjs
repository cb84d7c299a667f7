// Main-thread tasks over 50 ms while the page first loads, every widget on, as
// a long-task observer in the page sees them. A measurement, not a test: run it
// on a quiet machine ("npm run first-load") and read the figures. On a busy
// machine waiting for a core stretches every task, so each run also gives the
// CPU time of the page's longest tasks from a browser trace, which waiting does not add to.
import { waitForSource } from './harness.mjs';
import { settled, withFullPage } from './full-page.mjs';

const RUNS = Number(process.env.RUNS ?? 5);

/** The page's main-thread tasks of a trace, longest CPU time first. */
function pageTasks(events) {
  const renderers = new Set(
    events.filter((e) => e.ph === 'M' && e.name === 'process_name' && e.args?.name === 'Renderer').map((e) => e.pid),
  );
  const mains = new Set(
    events
      .filter(
        (e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain' && renderers.has(e.pid),
      )
      .map((e) => `${e.pid}:${e.tid}`),
  );
  return events
    .filter((e) => e.name === 'RunTask' && e.ph === 'X' && mains.has(`${e.pid}:${e.tid}`))
    .map((e) => ({ cpu: Math.round((e.tdur ?? 0) / 1000), wall: Math.round(e.dur / 1000) }))
    .sort((a, b) => b.cpu - a.cpu);
}

await withFullPage({ width: 1280 }, async ({ agent, page }) => {
  await page.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries())
        window.__longTasks.push({ start: Math.round(e.startTime), ms: Math.round(e.duration) });
    }).observe({ type: 'longtask', buffered: true });
  });
  const cdp = await page.context().newCDPSession(page);
  for (let run = 1; run <= RUNS; run++) {
    const events = [];
    const collect = (e) => events.push(...e.value);
    cdp.on('Tracing.dataCollected', collect);
    const traced = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
    await cdp.send('Tracing.start', {
      categories: 'toplevel,disabled-by-default-devtools.timeline',
      transferMode: 'ReportEvents',
    });
    await page.goto(agent.url);
    await waitForSource(page, 'agent');
    await settled(page);
    await new Promise((r) => setTimeout(r, 1500));
    await cdp.send('Tracing.end');
    await traced;
    cdp.off('Tracing.dataCollected', collect);
    const tasks = await page.evaluate(() => window.__longTasks);
    const paint = await page.evaluate(() =>
      Math.round(performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1),
    );
    const longest = tasks.reduce((m, t) => Math.max(m, t.ms), 0);
    const cpu = pageTasks(events)
      .slice(0, 3)
      .map((t) => `${t.cpu} ms CPU in ${t.wall} ms`);
    console.log(
      `run ${run}: first paint ${paint} ms, ${tasks.length} task(s) over 50 ms, longest ${longest} ms; longest by CPU: ${cpu.join(', ')}`,
    );
  }
});
