// Runs the browser tests one after another and ends with "N passed, N failed".
import { cases } from './cases.mjs';

const only = process.argv[2];
let passed = 0;
let failed = 0;

for (const testCase of cases) {
  if (only && !testCase.name.includes(only)) continue;
  const started = Date.now();
  try {
    await testCase.run();
    passed++;
    console.log(`ok   ${testCase.name} (${Date.now() - started} ms)`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${testCase.name} (${Date.now() - started} ms)`);
    console.log(`     ${String(error?.stack ?? error).split('\n').join('\n     ')}`);
  }
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
