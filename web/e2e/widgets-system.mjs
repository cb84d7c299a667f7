// Processes, clean-up, control centre and start-up programs against the real agent.
// Nothing here may end a process that is not this test's own, clean a folder that is
// not the profile's, or let a power command reach an agent: the power route is always
// answered inside the page.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import {
  chmodSync,
  existsSync,
  lstatSync,
  mkdirSync,
  readFileSync,
  symlinkSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { join } from 'node:path';
import { cardShots, onlyWidgets, waitFor, withAgent } from './harness.mjs';

const KB = 1024;

/** Paths (with query) of the page's requests to the agent whose path starts with `prefix`. */
function recordRequests(page, prefix) {
  const seen = [];
  page.on('request', (req) => {
    const url = new URL(req.url());
    if (url.pathname.startsWith(prefix)) seen.push(url.pathname + url.search);
  });
  return seen;
}

/** A route matcher for one agent path, optionally with some query values. */
function agentPath(path, params = {}) {
  return (url) => url.pathname === path && Object.entries(params).every(([k, v]) => url.searchParams.get(k) === v);
}

async function focusedText(page) {
  return page.evaluate(() => document.activeElement?.textContent ?? '');
}

/** A process of this test's own, which is the only kind the test may end. */
function startSleeper() {
  const child = spawn('sleep', ['600'], { stdio: 'ignore' });
  const exited = new Promise((ok) => child.once('exit', (code, signal) => ok({ code, signal })));
  return { child, exited, stop: () => child.exitCode === null && child.signalCode === null && child.kill('SIGKILL') };
}

export const cases = [
  {
    name: 'processes: the agent’s heaviest four, an end that is cancelled sends nothing, a confirmed one ends our own process',
    async run() {
      const sleeper = startSleeper();
      // Markup in a name must show as text; the row is this test's own process.
      const ownName = '<img src=x onerror="window.__pwned=1">sleeper';
      try {
        await withAgent(
          { settings: onlyWidgets({ processes: { by: 'mem' } }), needs: ['/v1/processes', '/v1/kill'] },
          async ({ agent, page }) => {
            const card = page.locator('[data-widget="processes"]');
            const lists = recordRequests(page, '/v1/processes');
            const kills = recordRequests(page, '/v1/kill');
            // The agent's real list, with our own process put on top so only it can be chosen.
            await page.route(agentPath('/v1/processes'), async (route) => {
              const response = await route.fetch();
              const body = await response.json();
              body.procs = [{ pid: sleeper.child.pid, name: ownName, cpu: 0, mem: 3 * 2 ** 30 }, ...body.procs].slice(
                0,
                4,
              );
              await route.fulfill({ response, json: body });
            });
            await page.goto(agent.url);
            const rows = card.locator('.proc-list li');
            await waitFor('four processes', async () => (await rows.count()) === 4, 15000);
            assert.equal(lists[0], '/v1/processes?by=mem&limit=4');
            assert.equal(await rows.first().locator('.proc-name').textContent(), ownName);
            assert.equal(await rows.first().locator('.proc-value').textContent(), '3.0 GB');
            assert.equal(await card.locator('img').count(), 0);
            for (const value of await rows.locator('.proc-value').allTextContents())
              assert.match(value, /^\d+(\.\d)? (B|KB|MB|GB)$/);

            const ownRow = card.locator(`li[data-pid="${sleeper.child.pid}"]`);
            await ownRow.getByRole('button', { name: `${ownName} 종료` }).click();
            await ownRow.locator('[data-testid="kill-confirm"]').waitFor();
            assert.equal(await focusedText(page), '취소', 'the safe answer has the focus');
            await page.keyboard.press('Escape');
            await ownRow.locator('[data-testid="kill-confirm"]').waitFor({ state: 'detached' });
            assert.deepEqual(kills, [], 'a cancelled end sends nothing');
            assert.equal(sleeper.child.exitCode, null);

            await ownRow.getByRole('button', { name: `${ownName} 종료` }).click();
            await ownRow.getByRole('button', { name: '종료', exact: true }).click();
            await waitFor('the kill to be reported', async () =>
              (await page.textContent('[data-testid="processes-message"]')).includes('종료했습니다'),
            );
            assert.deepEqual(kills, [`/v1/kill?pid=${sleeper.child.pid}`]);
            const how = await Promise.race([sleeper.exited, new Promise((ok) => setTimeout(() => ok(null), 5000))]);
            assert.ok(how, 'our own process ended');
            assert.equal(await page.evaluate(() => window.__pwned), undefined);

            await card.getByRole('radio', { name: 'CPU' }).click();
            await waitFor('a list by CPU', async () => lists.includes('/v1/processes?by=cpu&limit=4'));
            await waitFor('CPU figures', async () =>
              /%$/.test((await rows.first().locator('.proc-value').textContent()) ?? ''),
            );
            await cardShots(page, 'processes', 'processes');
          },
        );
      } finally {
        sleeper.stop();
      }
    },
  },
  {
    name: 'clean-up: scan of the temporary folder and the bin, a run with the chosen targets, links left alone',
    async run() {
      const seed = (profile) => {
        mkdirSync(join(profile.tmp, 'deep', 'er'), { recursive: true });
        writeFileSync(join(profile.tmp, 'a.bin'), Buffer.alloc(300 * KB));
        writeFileSync(join(profile.tmp, 'deep', 'er', 'b.bin'), Buffer.alloc(200 * KB));
        // Only what nobody has touched for a day goes; a file written just now stays.
        const twoDaysAgo = new Date(Date.now() - 2 * 24 * 3600 * 1000);
        for (const old of ['a.bin', 'deep/er/b.bin', 'deep/er', 'deep'])
          utimesSync(join(profile.tmp, old), twoDaysAgo, twoDaysAgo);
        writeFileSync(join(profile.tmp, 'fresh.bin'), Buffer.alloc(50 * KB));
        // A link out of the temporary folder: never measured, followed or deleted.
        mkdirSync(join(profile.root, 'outside'));
        writeFileSync(join(profile.root, 'outside', 'keep.bin'), Buffer.alloc(1024 * KB));
        symlinkSync(join(profile.root, 'outside'), join(profile.tmp, 'link'));
        const trash = join(profile.root, 'xdg-data', 'Trash');
        mkdirSync(join(trash, 'files'), { recursive: true });
        mkdirSync(join(trash, 'info'), { recursive: true });
        writeFileSync(join(trash, 'files', 'old.txt'), Buffer.alloc(100 * KB));
        writeFileSync(
          join(trash, 'info', 'old.txt.trashinfo'),
          '[Trash Info]\nPath=/home/x/old.txt\nDeletionDate=2026-01-01T00:00:00\n',
        );
      };
      // The route check must not clean anything: "none" names no target.
      const needs = ['/v1/clean/scan', '/v1/clean/run?targets=none'];
      await withAgent({ seed, settings: onlyWidgets({ cleanup: {} }), needs }, async ({ agent, page, profile }) => {
        const card = page.locator('[data-widget="cleanup"]');
        const runs = recordRequests(page, '/v1/clean/run');
        await page.goto(agent.url);
        await waitFor(
          'the scan',
          async () => (await page.textContent('[data-testid="clean-temp"]')) === '500 KB',
          15000,
        );
        assert.equal(await page.textContent('[data-testid="clean-recycle"]'), '100 KB');
        const checked = await card
          .locator('input[type="checkbox"]')
          .evaluateAll((boxes) => boxes.map((b) => `${b.value}:${b.checked}`));
        assert.deepEqual(checked, ['temp:true', 'recycle:true', 'dns:false', 'memory:false']);
        await cardShots(page, 'cleanup', 'cleanup');

        await card.getByRole('button', { name: '정리하기' }).click();
        await card.locator('[data-testid="clean-confirm"]').waitFor();
        await card.getByRole('button', { name: '취소' }).click();
        assert.deepEqual(runs, [], 'a cancelled run sends nothing');

        await card.getByRole('button', { name: '정리하기' }).click();
        await card.getByRole('button', { name: '정리', exact: true }).click();
        await waitFor(
          'the run’s result',
          async () => (await page.textContent('[data-testid="clean-result"]')) !== '',
          15000,
        );
        assert.deepEqual(runs, ['/v1/clean/run?targets=temp,recycle']);
        assert.equal(await page.textContent('[data-testid="clean-result"]'), '600 KB를 비웠습니다.');
        assert.ok(
          !existsSync(join(profile.tmp, 'a.bin')) && !existsSync(join(profile.tmp, 'deep')),
          'the temporary files are gone',
        );
        assert.ok(!existsSync(join(profile.root, 'xdg-data', 'Trash', 'files', 'old.txt')), 'the bin is empty');
        assert.ok(lstatSync(join(profile.tmp, 'link')).isSymbolicLink(), 'the link stays');
        assert.ok(existsSync(join(profile.tmp, 'fresh.bin')), 'a file written just now stays');
        assert.ok(existsSync(join(profile.root, 'outside', 'keep.bin')), 'nothing behind the link was touched');
        await waitFor('a fresh scan', async () => (await page.textContent('[data-testid="clean-temp"]')) === '0 B');
        await cardShots(page, 'cleanup', 'cleanup-done');

        // Memory alone deletes nothing, so it runs without a question and reports memory.
        await card.getByLabel(/임시 파일/).uncheck();
        await card.getByLabel(/휴지통 비우기/).uncheck();
        await card.getByLabel(/메모리 정리/).check();
        await card.getByRole('button', { name: '정리하기' }).click();
        await waitFor(
          'the memory run',
          async () =>
            runs.length === 2 && (await page.getAttribute('[data-testid="cleanup-widget"]', 'data-state')) === 'done',
          15000,
        );
        assert.equal(runs[1], '/v1/clean/run?targets=memory');
        const lines = await card.locator('[data-testid="clean-result"] p').allTextContents();
        assert.equal(lines[0], '비울 파일이 없었습니다.');
        assert.match(lines[1], /^메모리 사용량(이 .+ 줄었습니다|은 줄지 않았습니다)\.$/);
        assert.equal(await card.locator('[data-testid="clean-confirm"]').count(), 0);
      });
    },
  },
  {
    name: 'control centre: media and volume words, tools through the agent, power only after a question and never to the agent',
    async run() {
      const seed = (profile) => {
        // A stand-in notepad that notes how it was started.
        writeFileSync(
          join(profile.bin, 'notepad'),
          `#!/bin/sh\necho "started $*" >> "${join(profile.root, 'notepad.log')}"\n`,
        );
        chmodSync(join(profile.bin, 'notepad'), 0o755);
      };
      await withAgent(
        { seed, settings: onlyWidgets({ control: {} }), needs: ['/v1/media', '/v1/volume', '/v1/open'] },
        async ({ agent, page, profile }) => {
          const card = page.locator('[data-widget="control"]');
          const message = () => page.textContent('[data-testid="control-message"]');
          // Every power request is answered here; none can reach the agent.
          const power = [];
          await page.route(agentPath('/v1/power'), (route) => {
            power.push(new URL(route.request().url()).search);
            return route.fulfill({ json: { ok: true } });
          });
          const media = recordRequests(page, '/v1/media');
          const volume = recordRequests(page, '/v1/volume');
          const opened = recordRequests(page, '/v1/open');
          await page.goto(agent.url);
          await card.waitFor();

          const answered = (path) => page.waitForResponse((res) => res.url().endsWith(path));
          let answer = answered('/v1/media?cmd=playpause');
          await card.getByRole('button', { name: '재생/일시정지' }).click();
          assert.deepEqual(await (await answer).json(), { ok: true });
          answer = answered('/v1/volume?cmd=up');
          await card.getByRole('button', { name: '소리 키우기' }).press('Enter');
          assert.deepEqual(await (await answer).json(), { ok: true });
          assert.deepEqual(media, ['/v1/media?cmd=playpause']);
          assert.deepEqual(volume, ['/v1/volume?cmd=up']);
          assert.equal(await message(), '');

          await card.getByRole('button', { name: '시스템 종료' }).click();
          await card.locator('[data-testid="power-confirm"]').waitFor();
          assert.match(await card.locator('[data-testid="power-confirm"]').textContent(), /컴퓨터를 바로 끌까요\?/);
          assert.equal(await focusedText(page), '취소');
          await page.keyboard.press('Enter');
          await card.locator('[data-testid="power-confirm"]').waitFor({ state: 'detached' });
          assert.deepEqual(power, [], 'cancelling sends nothing');

          await card.getByRole('button', { name: '잠금' }).click();
          await card.getByRole('button', { name: '잠그기' }).click();
          await waitFor('the lock to be reported', async () => (await message()) === '잠금 명령을 보냈습니다.');
          assert.deepEqual(power, ['?cmd=lock'], 'one lock, answered inside the page');

          await card.getByRole('button', { name: '메모장' }).click();
          await waitFor('notepad to start', async () => existsSync(join(profile.root, 'notepad.log')));
          assert.equal(readFileSync(join(profile.root, 'notepad.log'), 'utf8'), 'started \n');
          assert.equal(await message(), '');

          // A tool the computer does not have; answered in the page so no real program is ever looked for.
          await page.route(agentPath('/v1/open', { target: 'charmap' }), (route) =>
            route.fulfill({ json: { ok: false } }),
          );
          await card.getByRole('button', { name: '문자표' }).click();
          await waitFor('the failure', async () => (await message()) === '문자표: 실행하지 못했습니다.');
          assert.deepEqual(opened, ['/v1/open?target=notepad', '/v1/open?target=charmap']);
          assert.deepEqual(power, ['?cmd=lock']);
          await cardShots(page, 'control', 'control');
        },
      );
    },
  },
  {
    name: 'start-up programs: registry and folder entries with switches, written approvals, administrator rights explained',
    async run() {
      const hkcu = 'HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion';
      const hklm = 'HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion';
      const startupFolder = (profile) =>
        join(profile.root, 'appdata', 'Microsoft', 'Windows', 'Start Menu', 'Programs', 'Startup');
      const readRegistry = (profile) =>
        JSON.parse(readFileSync(join(profile.localAppData, 'Hubora', 'registry.json'), 'utf8'));
      const seed = (profile) => {
        writeFileSync(
          join(profile.localAppData, 'Hubora', 'registry.json'),
          JSON.stringify({
            [`${hkcu}\\Run`]: {
              Notes: { type: 'REG_SZ', data: 'C:\\Apps\\notes.exe --tray' },
              'Sync <b>2</b>': { type: 'REG_EXPAND_SZ', data: '%LOCALAPPDATA%\\Sync\\sync.exe' },
            },
            [`${hkcu}\\Explorer\\StartupApproved\\Run`]: {
              'Sync <b>2</b>': { type: 'REG_BINARY', data: '030000000000000000000000' },
            },
            [`${hklm}\\Run`]: { Driver: { type: 'REG_SZ', data: 'C:\\Program Files\\drv.exe' } },
          }),
        );
        mkdirSync(startupFolder(profile), { recursive: true });
        writeFileSync(join(startupFolder(profile), 'OneNote.lnk'), 'L');
        writeFileSync(join(startupFolder(profile), 'Desktop.INI'), '[.ShellClassInfo]');
      };
      const env = (profile) => ({ APPDATA: join(profile.root, 'appdata') });
      await withAgent(
        { seed, env, settings: onlyWidgets({ startup: {} }), needs: ['/v1/startup', '/v1/startup/toggle'] },
        async ({ agent, page, profile }) => {
          const card = page.locator('[data-widget="startup"]');
          const toggles = recordRequests(page, '/v1/startup/toggle');
          await page.goto(agent.url);
          const rows = card.locator('.startup-entry');
          await waitFor('four entries', async () => (await rows.count()) === 4, 15000);
          const listed = await rows.evaluateAll((items) =>
            items.map((li) => [
              li.querySelector('.startup-name').textContent,
              li.querySelector('.startup-location').textContent,
              li.dataset.enabled,
              !!li.querySelector('.admin-badge'),
            ]),
          );
          assert.deepEqual(listed, [
            ['Notes', '현재 사용자', 'true', false],
            ['Sync <b>2</b>', '현재 사용자', 'false', false],
            ['Driver', '모든 사용자', 'true', true],
            ['OneNote', '시작 폴더', 'true', false],
          ]);
          assert.equal(await card.locator('b').count(), 0, 'names are text');
          assert.equal(await rows.nth(1).locator('.startup-command').textContent(), '%LOCALAPPDATA%\\Sync\\sync.exe');
          await cardShots(page, 'startup', 'startup');

          await card.getByRole('switch', { name: 'Sync <b>2</b> 자동 시작' }).click();
          await waitFor('Sync switched on', async () => (await rows.nth(1).getAttribute('data-enabled')) === 'true');
          await card.getByRole('switch', { name: 'OneNote 자동 시작' }).press('Space');
          await waitFor(
            'OneNote switched off',
            async () => (await rows.nth(3).getAttribute('data-enabled')) === 'false',
          );
          assert.deepEqual(toggles, [
            '/v1/startup/toggle?source=hkcu_run&name=Sync%20%3Cb%3E2%3C%2Fb%3E&on=true',
            '/v1/startup/toggle?source=folder_user%7COneNote.lnk&name=OneNote&on=false',
          ]);
          const registry = readRegistry(profile);
          assert.equal(
            registry[`${hkcu}\\Explorer\\StartupApproved\\Run`]['Sync <b>2</b>'].data,
            '020000000000000000000000',
          );
          const folderApproval = Object.entries(registry).find(
            ([key]) => key.toLowerCase() === `${hkcu}\\Explorer\\StartupApproved\\StartupFolder`.toLowerCase(),
          );
          assert.equal(folderApproval?.[1]['OneNote.lnk'].data, '030000000000000000000000');
          assert.ok(existsSync(join(startupFolder(profile), 'OneNote.lnk')), 'nothing is deleted');

          // Windows refuses machine-wide entries without administrator rights; the stand-in does not, so refuse here.
          await page.route(agentPath('/v1/startup/toggle', { source: 'hklm_run' }), (route) =>
            route.fulfill({ json: { ok: false } }),
          );
          await card.getByRole('switch', { name: 'Driver 자동 시작' }).click();
          await waitFor('the explanation', async () =>
            /‘Driver’.*관리자 권한이 필요합니다/.test(await page.textContent('[data-testid="startup-problem"]')),
          );
          assert.equal(await rows.nth(2).getAttribute('data-enabled'), 'true', 'a refused switch stays where it was');

          await page.reload();
          await waitFor('the list again', async () => (await rows.count()) === 4, 15000);
          assert.deepEqual(await rows.evaluateAll((items) => items.map((li) => li.dataset.enabled)), [
            'true',
            'true',
            'true',
            'false',
          ]);
        },
      );
    },
  },
];
