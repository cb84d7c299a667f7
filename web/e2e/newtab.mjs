// The new-tab extension in Debian's Chromium: a new tab opens the agent's page on the port the
// agent took, and the page the agent served last once the agent has stopped. Chromium loads an
// unpacked extension only when Playwright leaves out its --disable-extensions; its --headless is
// the new headless mode, which runs extensions (the old headless shell does not).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import {
  agentProfile,
  ARTIFACTS_DIR,
  CHROMIUM_BIN,
  EARLIER_DEFAULTS,
  occupyPort,
  requireAgentParts,
  screenshot,
  seedSettings,
  startAgent,
  tempDir,
  waitFor,
  waitForPagePorts,
} from './harness.mjs';

const BUILD_EXTENSION = fileURLToPath(new URL('../../scripts/lib/build-extension', import.meta.url));

async function withExtensionBrowser(body) {
  const extension = join(tempDir('extension'), 'newtab');
  execFileSync(BUILD_EXTENSION, [extension], { stdio: 'inherit' });
  const profileDir = tempDir('chromium');
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: CHROMIUM_BIN,
    headless: true,
    ignoreDefaultArgs: ['--disable-extensions'],
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      `--disable-extensions-except=${extension}`,
      `--load-extension=${extension}`,
    ],
    viewport: { width: 1280, height: 800 },
    locale: 'ko-KR',
    timezoneId: 'Asia/Seoul',
  });
  // A user who has used the page before: no welcome in front of what the tests click.
  await seedSettings(context, EARLIER_DEFAULTS);
  try {
    await body(context);
  } finally {
    await context.close();
    rmSync(profileDir, { recursive: true, force: true });
    rmSync(extension, { recursive: true, force: true });
  }
}

/** A tab opened as the user opens one: onto the browser's new-tab page. */
async function newTab(context) {
  const page = await context.newPage();
  await page.goto('chrome://newtab/').catch(() => {});
  return page;
}

export const cases = [
  {
    name: "new tab: the extension opens the agent's page on the port it took, and that page's kept copy once it stops",
    async run() {
      await waitForPagePorts();
      // Something else holds the first port: only the agent's own mark tells the agent apart.
      const squatter = await occupyPort(8765);
      const profile = agentProfile();
      let agent = null;
      try {
        agent = await startAgent(profile);
        assert.equal(agent.port, 8766);
        await requireAgentParts(agent.port, ['/hubora.svg']);
        await withExtensionBrowser(async (context) => {
          const page = await newTab(context);
          await waitFor('the agent page in the new tab', async () => page.url() === 'http://127.0.0.1:8766/', 15000);
          await page.getByRole('button', { name: '설정 열기' }).waitFor();
          // The page keeps a copy of itself for the time the agent is away.
          await waitFor(
            'the page kept for later',
            async () => page.evaluate(async () => Boolean(await navigator.serviceWorker?.getRegistration())),
            10000,
          );
          await screenshot(page, 'newtab-agent');
          // The settings say how to get here in each browser, with this agent's own address.
          await page.getByRole('button', { name: '설정 열기' }).click();
          await page.getByRole('tab', { name: '에이전트' }).click();
          const guide = page.getByTestId('start-page-guide');
          await guide.getByRole('radio', { name: 'Edge' }).click();
          const steps = await guide.textContent();
          assert.match(steps, /edge:\/\/extensions/);
          assert.match(steps, /edge:\/\/settings\/startHomeNTP/);
          assert.match(steps, /http:\/\/127\.0\.0\.1:8766\//);
          await guide.scrollIntoViewIfNeeded();
          await page.screenshot({ path: join(ARTIFACTS_DIR, 'settings-start-page-guide.png') });
          await page.keyboard.press('Escape');

          await agent.stop();
          agent = null;
          const away = await newTab(context);
          await waitFor('the page the agent served last', async () => away.url() === 'http://127.0.0.1:8766/', 15000);
          await away.getByText('Hubora가 실행 중이 아닙니다').first().waitFor({ timeout: 15000 });
          await screenshot(away, 'newtab-no-agent');
        });
      } finally {
        await agent?.stop();
        await squatter.close();
        profile.remove();
      }
    },
  },
  {
    name: 'new tab: a browser that has never met the agent says in the tab how to start it',
    async run() {
      await waitForPagePorts();
      await withExtensionBrowser(async (context) => {
        const page = await newTab(context);
        const said = page.getByRole('heading', { name: 'Hubora가 실행 중이 아닙니다' });
        await said.waitFor({ timeout: 15000 });
        assert.match(page.url(), /^chrome-extension:\/\/[a-p]{32}\/newtab\.html$/);
        assert.match(await page.locator('main').textContent(), /시작 메뉴에서 “Hubora”를 실행하면/);
      });
    },
  },
];
