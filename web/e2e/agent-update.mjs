// The agent tab's update flow: check, read the notes, install, and wait for the new agent.
// Nothing real is ever replaced: the real agent is only ever offered a download it refuses,
// and the successful run is played by the browser's own stand-in answers.
import assert from 'node:assert/strict';
import { generateKeyPairSync, sign } from 'node:crypto';
import { EARLIER_DEFAULTS, screenshot, startFakeUpstream, waitFor, waitForSource, withAgent } from './harness.mjs';

const NOTES = '검색 위젯 고침\n"빠른" 시작';

// A maker's key of this run's own: the agent is told to trust it, and the manifests are signed
// with it as the release script signs them.
const MAKER = generateKeyPairSync('ec', { namedCurve: 'prime256v1' });
const MAKER_PUBLIC = MAKER.publicKey.export({ type: 'spki', format: 'der' }).toString('base64');

function signed(manifest) {
  const text = `hubora-agent-update-v1\n${manifest.version}\n${manifest.sha256}`;
  const signature = sign('sha256', Buffer.from(text), { key: MAKER.privateKey, dsaEncoding: 'der' });
  return { ...manifest, signature: signature.toString('base64') };
}

async function withUpdateHost(body) {
  const state = { version: '0.2.0' };
  const upstream = await startFakeUpstream((req) => {
    if (req.path === '/updates/agent.json') {
      // A plain-http build address: the agent must refuse it before fetching anything.
      return JSON.stringify(
        signed({
          version: state.version,
          notes: NOTES,
          url: `${upstream.url}/build.exe`,
          sha256: 'a'.repeat(64),
        }),
      );
    }
    return null;
  });
  try {
    await withAgent(
      {
        env: { HUBORA_UPSTREAM_UPDATE: upstream.url, HUBORA_UPDATE_PUBLIC_KEY: MAKER_PUBLIC },
        needs: ['/v1/update/check'],
        settings: EARLIER_DEFAULTS,
      },
      (ctx) => body({ ...ctx, upstream, state }),
    );
  } finally {
    await upstream.close();
  }
}

async function openAgentTab(page, agent) {
  await page.goto(`${agent.url}#agent`);
  await waitForSource(page, 'agent');
  await page.getByRole('button', { name: '업데이트 확인' }).click();
}

export const cases = [
  {
    name: 'agent tab: the update check shows the notes, and a refused download tells why',
    async run() {
      await withUpdateHost(async ({ agent, page, upstream, state }) => {
        await openAgentTab(page, agent);
        await page.waitForSelector('.update-offer', { timeout: 10000 });
        assert.match(await page.textContent('.update-offer'), /새 버전 0\.2\.0.*현재 0\.1\.1/);
        assert.equal(await page.textContent('.update-notes'), NOTES);
        await screenshot(page, 'agent-update-offer');
        await page.getByRole('button', { name: '지금 업데이트' }).click();
        const error = await waitFor('the refusal', async () => {
          const text = await page
            .locator('.update .error-text')
            .textContent({ timeout: 500 })
            .catch(() => null);
          return text || null;
        });
        assert.match(error, /^다운로드 실패: /);
        assert.equal(upstream.requests.filter((r) => r.path === '/build.exe').length, 0, 'nothing was downloaded');
        const status = await (await fetch(`http://127.0.0.1:${agent.port}/v1/agent`)).json();
        assert.equal(status.version, '0.1.1', 'the agent still runs');

        state.version = '0.1.1';
        await page.getByRole('button', { name: '업데이트 확인' }).click();
        await waitFor('the up-to-date note', async () =>
          /최신 버전을 사용하고 있습니다 \(0\.1\.1\)/.test(await page.textContent('.update')),
        );
      });
    },
  },
  {
    name: 'agent tab: after a started update the page polls until the new version answers',
    async run() {
      await withUpdateHost(async ({ agent, page }) => {
        // The browser plays the agent that restarts: the run is answered as started, and the
        // status names the new version from the third look on.
        let looks = 0;
        await page.route('**/v1/update/run', (route) =>
          route.fulfill({
            status: 200,
            contentType: 'application/json',
            headers: { 'Access-Control-Allow-Origin': '*' },
            body: '{"ok":true,"version":"0.2.0"}',
          }),
        );
        await page.route('**/v1/agent', async (route) => {
          const answer = await route.fetch();
          const status = await answer.json();
          looks++;
          if (looks >= 3) status.version = '0.2.0';
          await route.fulfill({ response: answer, body: JSON.stringify(status) });
        });
        await openAgentTab(page, agent);
        await page.getByRole('button', { name: '지금 업데이트' }).click({ timeout: 10000 });
        await waitFor('the installing note', async () => /설치하는 중/.test(await page.textContent('.update')));
        const before = looks;
        await waitFor(
          'the new version',
          async () => /버전 0\.2\.0\(으\)로 업데이트했습니다/.test(await page.textContent('.update')),
          20000,
          200,
        );
        assert.ok(looks > before, 'the page asked for the version while waiting');
        await screenshot(page, 'agent-update-done');
      });
    },
  },
];
