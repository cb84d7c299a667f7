// Runs the browser tests one after another and ends with "N passed, N failed, N skipped".
// A skipped test is one whose agent route is not there yet; it never counts as passed.
import { cases as a11y } from './a11y.mjs';
import { cases as arrange } from './arrange.mjs';
import { cases as update } from './agent-update.mjs';
import { cases as core } from './cases.mjs';
import { cases as settingsSync } from './settings-sync.mjs';
import { cases as states } from './states.mjs';
import { cases as feeds } from './widgets-feeds.mjs';
import { cases as firstRun } from './first-run.mjs';
import { cases as hostile } from './hostile-page.mjs';
import { cases as links } from './widgets-links.mjs';
import { cases as calendar } from './widgets-calendar.mjs';
import { cases as idle } from './idle.mjs';
import { cases as newTab } from './newtab.mjs';
import { cases as noAgent } from './no-agent.mjs';
import { cases as ownAgent } from './own-agent.mjs';
import { cases as programs } from './widgets-programs.mjs';
import { cases as search } from './widgets-search.mjs';
import { cases as system } from './widgets-system.mjs';
import { cases as usage } from './widgets-usage.mjs';
import { cases as weather } from './widgets-weather.mjs';

const cases = [
  ...core,
  ...firstRun,
  ...hostile,
  ...ownAgent,
  ...noAgent,
  ...newTab,
  ...settingsSync,
  ...states,
  ...a11y,
  ...idle,
  ...usage,
  ...search,
  ...feeds,
  ...update,
  ...programs,
  ...system,
  ...arrange,
  ...weather,
  ...links,
  ...calendar,
];

const only = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;

for (const testCase of cases) {
  if (only && !testCase.name.includes(only)) continue;
  const started = Date.now();
  try {
    await testCase.run();
    passed++;
    console.log(`ok   ${testCase.name} (${Date.now() - started} ms)`);
  } catch (error) {
    if (error?.skip) {
      skipped++;
      console.log(`skip ${testCase.name}: ${error.message}`);
      continue;
    }
    failed++;
    console.log(`FAIL ${testCase.name} (${Date.now() - started} ms)`);
    console.log(
      `     ${String(error?.stack ?? error)
        .split('\n')
        .join('\n     ')}`,
    );
  }
}

console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed > 0 ? 1 : 0);
