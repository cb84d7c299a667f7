// Main-thread tasks over 50 ms while the page first loads, every widget on, as
// a long-task observer in the page sees them. A measurement, not a test: run it
// on a quiet machine ("npm run first-load") and read the figures.
//
// The first run of each browser is a cold load (a fresh profile: no cached files or compiled
// code, no fonts or locale data loaded yet in its renderer); the runs after it load the page
// again in the same tab. BROWSERS=n repeats the whole with n fresh browsers.
//
// By default the page is loaded in a browser that has finished starting: for about its first
// second after it opens, Chromium's own start-up takes most of both cores of a small machine
// (on a blank tab, 850 ms of CPU in the first 500 ms here), and every task of a page loaded
// then waits for a core. AT_LAUNCH=1 loads the page the moment the browser is open, as a
// browser that opens it as its home page would.
//
// TRACE=1 also records a browser trace and gives the CPU time of the page's longest tasks,
// which waiting does not add to, and what each task over 50 ms spent its time on. Recording
// the trace is work for the browser beside the page, so it lengthens the tasks it explains.
import { waitForSource } from './harness.mjs';
import { settled, withFullPage } from './full-page.mjs';

const RUNS = Number(process.env.RUNS ?? 5);
const BROWSERS = Number(process.env.BROWSERS ?? 1);
const LONG_MS = 50;
const AT_LAUNCH = process.env.AT_LAUNCH === '1';
const TRACE = process.env.TRACE === '1';
/** Long enough for a freshly opened browser to have gone quiet on a blank tab. */
const BROWSER_START_MS = 2000;

/** The main threads of the trace's renderers. */
function rendererMains(events) {
  const renderers = new Set(
    events.filter((e) => e.ph === 'M' && e.name === 'process_name' && e.args?.name === 'Renderer').map((e) => e.pid),
  );
  return new Set(
    events
      .filter(
        (e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain' && renderers.has(e.pid),
      )
      .map((e) => `${e.pid}:${e.tid}`),
  );
}

const ms = (us) => Math.round((us ?? 0) / 1000);

/** The page's main-thread tasks of a trace, in time order, each with the events inside it. */
function pageTasks(events) {
  const mains = rendererMains(events);
  const slices = events
    .filter((e) => e.ph === 'X' && mains.has(`${e.pid}:${e.tid}`))
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const tasks = [];
  for (const e of slices) {
    const task = tasks.at(-1);
    if (task && e.ts < task.slice.ts + task.slice.dur) task.inside.push(e);
    else if (e.name === 'RunTask') tasks.push({ slice: e, inside: [] });
  }
  return tasks;
}

/**
 * What a task spent its time on: the events inside it by self time (their own time less
 * that of the events nested in them), wall and CPU, longest first. Time spent off the CPU
 * inside an event (waiting on the browser process, or for a core) shows as wall over CPU.
 */
function selfTimes({ slice, inside }) {
  const open = [];
  const self = new Map();
  const nodes = [slice, ...inside].map((e) => ({ e, wall: e.dur, cpu: e.tdur ?? 0 }));
  for (const node of nodes) {
    while (open.length && node.e.ts >= open.at(-1).e.ts + open.at(-1).e.dur) open.pop();
    const parent = open.at(-1);
    if (parent) {
      parent.wall -= node.e.dur;
      parent.cpu -= node.e.tdur ?? 0;
    }
    open.push(node);
  }
  for (const { e, wall, cpu } of nodes) {
    const where = e.args?.src_func ?? e.args?.data?.functionName;
    const name = where ? `${e.name} ${where}` : e.name;
    const sum = self.get(name) ?? { wall: 0, cpu: 0 };
    self.set(name, { wall: sum.wall + wall, cpu: sum.cpu + cpu });
  }
  return [...self].sort((a, b) => b[1].wall - a[1].wall);
}

function describe(task) {
  const parts = selfTimes(task)
    .slice(0, 4)
    .map(([name, t]) => `${name} ${ms(t.wall)}/${ms(t.cpu)}`);
  return `${ms(task.slice.dur)} ms (${ms(task.slice.tdur)} ms CPU): ${parts.join(', ')}`;
}

/** Records a browser trace of what comes next; `stop` ends it and gives its events. */
async function startTrace(cdp) {
  const events = [];
  const collect = (e) => events.push(...e.value);
  cdp.on('Tracing.dataCollected', collect);
  const complete = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', {
    categories: 'toplevel,devtools.timeline,disabled-by-default-devtools.timeline,v8,fonts',
    transferMode: 'ReportEvents',
  });
  return async () => {
    await cdp.send('Tracing.end');
    await complete;
    cdp.off('Tracing.dataCollected', collect);
    return events;
  };
}

function reportTrace(events) {
  const tasks = pageTasks(events);
  const cpu = [...tasks]
    .sort((a, b) => (b.slice.tdur ?? 0) - (a.slice.tdur ?? 0))
    .slice(0, 3)
    .map((t) => `${ms(t.slice.tdur)} ms CPU in ${ms(t.slice.dur)} ms`);
  console.log(`  longest by CPU: ${cpu.join(', ')}`);
  // The trace also holds the browser tests' own work in the page (Playwright's injected
  // script), which the long-task observer does not count.
  for (const task of tasks.filter((t) => ms(t.slice.dur) > LONG_MS)) console.log(`  ${describe(task)}`);
}

/**
 * Notes, frame by frame for the first seconds, when each card first shows its content: in the
 * page, with no "loading" line (aria-busy) and no "finding the agent" line left in it. A card
 * counts for the first screen when it starts above the window's bottom edge.
 */
function watchCardsFill() {
  window.__filled = {};
  const tick = () => {
    for (const card of document.querySelectorAll('[data-widget]')) {
      const id = card.getAttribute('data-widget');
      if (id === 'agent-offer' || window.__filled[id]) continue;
      if (card.querySelector('[aria-busy="true"]')) continue;
      const top = card.getBoundingClientRect().top;
      window.__filled[id] = { ms: Math.round(performance.now()), firstScreen: top < innerHeight };
    }
    if (performance.now() < 5000) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

/** The first screen's cards and every card: when the last of each was filled. */
function fillTimes(filled) {
  const all = Object.values(filled);
  const last = (list) => (list.length ? Math.max(...list.map((f) => f.ms)) : -1);
  return { firstScreen: last(all.filter((f) => f.firstScreen)), every: last(all), cards: all.length };
}

async function measure(label, { agent, page }) {
  await page.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries())
        window.__longTasks.push({ start: Math.round(e.startTime), ms: Math.round(e.duration) });
    }).observe({ type: 'longtask', buffered: true });
  });
  await page.addInitScript(watchCardsFill);
  const cdp = await page.context().newCDPSession(page);
  if (!AT_LAUNCH) {
    await page.goto('about:blank');
    await new Promise((r) => setTimeout(r, BROWSER_START_MS));
  }
  for (let run = 1; run <= RUNS; run++) {
    const stopTrace = TRACE ? await startTrace(cdp) : null;
    await page.goto(agent.url);
    await waitForSource(page, 'agent');
    await settled(page);
    await new Promise((r) => setTimeout(r, 1500));
    const events = await stopTrace?.();
    const tasks = await page.evaluate(() => window.__longTasks);
    const paint = await page.evaluate(() =>
      Math.round(performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1),
    );
    const longest = tasks.reduce((m, t) => Math.max(m, t.ms), 0);
    const filled = await page.evaluate(() => window.__filled);
    const fill = fillTimes(filled);
    if (process.env.CARDS === '1')
      console.log(
        Object.entries(filled)
          .sort((a, b) => a[1].ms - b[1].ms)
          .map(([id, f]) => `${id}${f.firstScreen ? '*' : ''} ${f.ms}`)
          .join(', '),
      );
    console.log(
      `${label}run ${run} (${run === 1 ? 'cold' : 'warm'}): first paint ${paint} ms, first screen filled ${fill.firstScreen} ms, ` +
        `all ${fill.cards} cards ${fill.every} ms, ${tasks.length} task(s) over 50 ms, longest ${longest} ms`,
    );
    if (events) reportTrace(events);
  }
}

for (let browser = 1; browser <= BROWSERS; browser++) {
  await withFullPage({ width: 1280 }, (ctx) => measure(BROWSERS > 1 ? `browser ${browser} ` : '', ctx));
}
