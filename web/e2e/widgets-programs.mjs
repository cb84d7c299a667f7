// The launcher, pinned programs and recent files against the agent's catalog,
// folder listing and personal folders, seeded here: a registry stand-in, a
// Start-menu shortcut, and a home folder with programs and files in it.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { cardShots, onlyWidgets, waitFor, withAgent } from './harness.mjs';

const UNINSTALL = 'SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall';

/** A program the agent can start: it leaves a mark next to itself when it runs. */
function program(path) {
  mkdirSync(join(path, '..'), { recursive: true });
  writeFileSync(path, '#!/bin/sh\ntouch "$0.ran"\n');
  chmodSync(path, 0o755);
  return path;
}

const ran = (path) => existsSync(`${path}.ran`);

/** The smallest shortcut the agent reads: a Unicode relative-path string holding the target. */
function shortcut(target) {
  const head = Buffer.alloc(0x4c);
  head.writeUInt32LE(0x4c, 0);
  Buffer.from('0114020000000000c000000000000046', 'hex').copy(head, 4);
  head.writeUInt32LE(0x08 | 0x80, 20);
  const count = Buffer.alloc(2);
  count.writeUInt16LE(target.length, 0);
  return Buffer.concat([head, count, Buffer.from(target, 'utf16le')]);
}

const text = (data) => ({ type: 'REG_SZ', data });

/**
 * Programs in the registry stand-in and the Start menu, and a home folder:
 * everything lives in the agent's throw-away profile. Returns the paths the
 * tests look for, and the environment that points the agent at them.
 */
function seedComputer(profile) {
  const apps = join(profile.root, 'apps');
  const home = join(profile.root, 'home');
  const startMenu = join(profile.root, 'AppData', 'Microsoft', 'Windows', 'Start Menu', 'Programs');
  const paths = {
    foo: program(join(apps, 'Foo', 'foo.exe')),
    bar: program(join(apps, 'Bar', 'bar.exe')),
    risky: program(join(apps, 'Risky', 'risky.exe')),
    talk: program(join(apps, 'Talk', 'talk.exe')),
    // Same path apart from a non-ASCII letter's case: two programs to the agent, one to the page.
    umlautUpper: program(join(apps, 'Ü', 'tool.exe')),
    umlautLower: program(join(apps, 'ü', 'tool.exe')),
    redist: program(join(apps, 'Redist', 'vc.exe')),
    tool: program(join(home, 'Desktop', '도구 모음', 'run.exe')),
    home,
  };
  writeFileSync(join(home, 'Desktop', '도구 모음', 'readme.txt'), 'not a program');
  mkdirSync(join(home, 'Downloads'), { recursive: true });
  const registry = {
    [`HKEY_LOCAL_MACHINE\\${UNINSTALL}\\Foo`]: {
      DisplayName: text('Foo Editor'),
      DisplayIcon: text(`"${paths.foo}",0`),
    },
    [`HKEY_CURRENT_USER\\${UNINSTALL}\\Bar`]: {
      DisplayName: text('Bar Viewer'),
      InstallLocation: text(join(apps, 'Bar')),
    },
    [`HKEY_LOCAL_MACHINE\\${UNINSTALL}\\Risky`]: {
      DisplayName: text('<img src=x onerror="window.__pwned=1">Risky'),
      DisplayIcon: text(paths.risky),
    },
    [`HKEY_LOCAL_MACHINE\\${UNINSTALL}\\UmlautA`]: {
      DisplayName: text('Ümlaut Tool'),
      DisplayIcon: text(paths.umlautUpper),
    },
    [`HKEY_LOCAL_MACHINE\\${UNINSTALL}\\UmlautB`]: {
      DisplayName: text('Ümlaut Tool (copy)'),
      DisplayIcon: text(paths.umlautLower),
    },
    [`HKEY_LOCAL_MACHINE\\${UNINSTALL}\\Redist`]: {
      DisplayName: text('VC++ Redistributable'),
      DisplayIcon: text(paths.redist),
    },
  };
  writeFileSync(join(profile.localAppData, 'Hubora', 'registry.json'), JSON.stringify(registry));
  mkdirSync(join(startMenu, '메신저'), { recursive: true });
  writeFileSync(join(startMenu, '메신저', '카카오톡.lnk'), shortcut(paths.talk));
  return {
    paths,
    env: { USERPROFILE: home, APPDATA: join(profile.root, 'AppData'), ProgramData: join(profile.root, 'ProgramData') },
  };
}

/** A square PNG of one colour, as an icon theme holds it. */
function squarePng(size, [r, g, b]) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(4);
    head.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(body));
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({ length: size }, () => [r, g, b]).flat())]);
  const pixels = deflateSync(Buffer.concat(Array.from({ length: size }, () => row)));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', pixels),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

/**
 * A Linux desktop without the Windows stand-ins: desktop entries in the user's
 * and the system's application folders, and a hicolor icon theme.
 */
function seedLinuxDesktop(profile) {
  const system = join(profile.root, 'system-share');
  const user = join(profile.root, 'xdg-data');
  const write = (path, content) => {
    mkdirSync(join(path, '..'), { recursive: true });
    writeFileSync(path, content);
  };
  const paths = {
    editor: program(join(profile.root, 'opt', 'My Editor', 'editor')),
    files: program(join(profile.root, 'bin', 'files')),
  };
  write(
    join(system, 'icons', 'hicolor', 'index.theme'),
    '[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,scalable/apps\n[48x48/apps]\nSize=48\nType=Fixed\n' +
      '[scalable/apps]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\n',
  );
  write(join(system, 'icons', 'hicolor', '48x48', 'apps', 'files.png'), squarePng(48, [46, 125, 50]));
  write(
    join(system, 'icons', 'hicolor', 'scalable', 'apps', 'editor.svg'),
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48"><rect width="48" height="48" rx="10" fill="#1565c0"/>' +
      '<path d="M12 34l4-10 14-14 6 6-14 14z" fill="#fff"/><script>window.__pwned=1</script></svg>',
  );
  const entry = (folder, id, lines) =>
    write(join(folder, 'applications', `${id}.desktop`), `[Desktop Entry]\nType=Application\n${lines}\n`);
  entry(
    system,
    'editor',
    `Name=Text Editor\nName[ko]=텍스트 편집기\nExec="${paths.editor}" --new-window %F\nIcon=editor`,
  );
  entry(system, 'files', `Name=Files\nName[ko]=파일\nExec=${paths.files} %U\nIcon=files`);
  entry(system, 'settings-daemon', 'Name=Settings Daemon\nExec=true\nNoDisplay=true');
  entry(system, 'kde-only', 'Name=KDE Tool\nExec=true\nOnlyShowIn=KDE;');
  entry(system, 'retired', 'Name=Retired\nExec=true');
  // The user's copy hides the system's entry of the same id.
  entry(user, 'retired', 'Name=Retired\nExec=true\nHidden=true');
  return { paths, env: { XDG_DATA_DIRS: system, XDG_CURRENT_DESKTOP: 'GNOME' } };
}

/** Seeds the computer before the agent starts (its catalog is cached from the first request). */
async function withComputer(options, body) {
  let seeded;
  const env = {};
  await withAgent(
    {
      ...options,
      env,
      seed: async (profile) => {
        seeded = seedComputer(profile);
        Object.assign(env, seeded.env);
        await options.seed?.(profile, seeded.paths);
      },
    },
    (ctx) => body({ ...ctx, paths: seeded.paths }),
  );
}

const launcher = '[data-widget="apps"]';
const pinned = '[data-widget="pinned"]';
const recent = '[data-widget="recent"]';

export const cases = [
  {
    name: 'launcher: search as you type over the catalog, start with Enter or a click',
    async run() {
      await withComputer(
        { settings: onlyWidgets({ apps: {} }), needs: ['/v1/apps', '/v1/launch'] },
        async ({ agent, page, paths }) => {
          await page.goto(agent.url);
          const card = page.locator(launcher);
          const options = card.getByRole('option');
          const names = () => card.locator('[role="option"] .ellipsis').allTextContents();
          await waitFor('the catalog', async () => (await options.count()) > 0, 15000);
          assert.deepEqual(
            await names(),
            ['<img src=x onerror="window.__pwned=1">Risky', 'Bar Viewer', 'Foo Editor', 'Ümlaut Tool', '카카오톡'],
            'registry and Start menu, sorted, filtered, one entry per path in any letter case, names as text',
          );
          assert.equal(await card.locator('img[src="x"]').count(), 0);
          const tiles = card.locator('.path-icon.stand-in');
          await waitFor('letter tiles where the agent has no icon', async () => (await tiles.count()) === 5);
          assert.deepEqual(await tiles.allTextContents(), ['<', 'B', 'F', 'Ü', '카']);

          const box = card.getByRole('combobox');
          await box.pressSequentially('view', { delay: 20 });
          await waitFor('one match', async () => (await names()).join() === 'Bar Viewer');
          await box.fill('');
          await box.pressSequentially('e', { delay: 20 });
          await waitFor('the e matches', async () => (await options.count()) === 3);
          assert.deepEqual(
            await names(),
            ['Foo Editor', '<img src=x onerror="window.__pwned=1">Risky', 'Bar Viewer'],
            'a word start first, then inside names',
          );
          for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp']) await box.press(key);
          assert.equal(await box.getAttribute('aria-activedescendant'), 'apps-option-2', 'the arrows wrap around');
          assert.equal(await options.nth(2).getAttribute('aria-selected'), 'true');
          await box.press('Enter');
          await waitFor('Bar Viewer to run', async () => ran(paths.bar));
          await waitFor('the launch told', async () =>
            /Bar Viewer — 실행했습니다/.test(await card.getByTestId('launch-notice').textContent()),
          );
          assert.ok(!ran(paths.foo), 'only the chosen program started');
          await box.fill('FOO');
          await waitFor('Foo Editor alone', async () => (await names()).join() === 'Foo Editor');
          await box.press('Enter');
          await waitFor('Foo Editor to run', async () => ran(paths.foo));

          await box.fill('카카');
          await waitFor('카카오톡', async () => (await names()).join() === '카카오톡');
          await options.first().click();
          await waitFor('카카오톡 to run', async () => ran(paths.talk));
          await box.focus();
          await box.press('Escape');
          await waitFor('the whole list again', async () => (await options.count()) === 5);
          await box.fill('없는 프로그램');
          await waitFor('no match', async () => /일치하는 프로그램이 없습니다/.test(await card.textContent()));
          await box.fill('');
          assert.equal(await page.evaluate(() => window.__pwned), undefined);
          await cardShots(page, 'apps', 'apps');
        },
      );
    },
  },
  {
    name: 'launcher on a Linux desktop: programs from desktop entries, with their theme icons',
    async run() {
      let seeded;
      const env = {};
      await withAgent(
        {
          settings: onlyWidgets({ apps: {} }),
          needs: ['/v1/apps', '/v1/appicon', '/v1/launch'],
          env,
          seed: (profile) => {
            seeded = seedLinuxDesktop(profile);
            Object.assign(env, seeded.env);
          },
        },
        async ({ agent, page }) => {
          await page.goto(agent.url);
          const card = page.locator(launcher);
          const options = card.getByRole('option');
          const names = () => card.locator('[role="option"] .ellipsis').allTextContents();
          await waitFor('the catalog', async () => (await options.count()) > 0, 15000);
          assert.deepEqual(
            await names(),
            ['텍스트 편집기', '파일'],
            'Korean names; hidden, elsewhere-only and overridden entries left out',
          );
          const icons = card.locator('img.path-icon');
          await waitFor(
            'both theme icons drawn',
            async () =>
              (await icons.count()) === 2 &&
              (await icons.evaluateAll((imgs) => imgs.every((img) => img.complete && img.naturalWidth > 0))),
          );
          await card.getByRole('combobox').pressSequentially('편집', { delay: 20 });
          await waitFor('the editor alone', async () => (await names()).join() === '텍스트 편집기');
          await card.getByRole('combobox').press('Enter');
          await waitFor('the editor to run from its Exec line', async () => ran(seeded.paths.editor));
          assert.ok(!ran(seeded.paths.files));
          await card.getByRole('combobox').fill('');
          assert.equal(await page.evaluate(() => window.__pwned), undefined, 'the SVG icon ran no script');
          await cardShots(page, 'apps', 'apps-desktop-entries');
        },
      );
    },
  },
  {
    name: 'pinned programs: pick a program through the folder browser, start it from its tile',
    async run() {
      await withComputer(
        { settings: onlyWidgets({ pinned: {} }), needs: ['/v1/browse', '/v1/launch'] },
        async ({ agent, page, paths }) => {
          await page.goto(agent.url);
          const card = page.locator(pinned);
          await card.getByRole('button', { name: '추가' }).click();
          const browser = card.getByTestId('folder-browser');
          const entries = browser.locator('.browser-entry');
          const entryNames = () => browser.locator('.browser-entry .ellipsis').allTextContents();
          await waitFor('the top level', async () => (await entryNames()).includes('바탕화면'));
          assert.deepEqual(await entryNames(), ['/', '바탕화면', '다운로드'], 'the root, then the personal folders');
          assert.equal(await browser.getByRole('button', { name: '상위 폴더' }).isDisabled(), true);

          await entries.filter({ hasText: '바탕화면' }).click();
          await waitFor(
            'the desktop',
            async () => (await browser.getByTestId('browser-cwd').textContent()) === join(paths.home, 'Desktop'),
          );
          await entries.filter({ hasText: '도구 모음' }).click();
          await waitFor('the tools folder', async () => (await entryNames()).join() === 'run.exe');
          assert.equal(await entries.first().getAttribute('data-kind'), 'program', 'the text file is not offered');
          await cardShots(page, 'pinned', 'pinned-browser');

          await browser.getByRole('button', { name: '상위 폴더' }).click();
          await waitFor(
            'back on the desktop',
            async () => (await browser.getByTestId('browser-cwd').textContent()) === join(paths.home, 'Desktop'),
          );
          await entries.filter({ hasText: '도구 모음' }).click();
          await waitFor('the tools folder again', async () => (await entryNames()).join() === 'run.exe');
          // The keyboard lands on the first entry of a folder it opens.
          await waitFor('the keyboard on the program', () =>
            page.evaluate(() => document.activeElement?.getAttribute('data-kind') === 'program'),
          );
          await page.keyboard.press('Enter');
          await browser.waitFor({ state: 'detached' });
          const tile = card.locator('.pin-tile:not(.add)');
          assert.deepEqual(await tile.locator('.pin-title').allTextContents(), ['run']);
          assert.equal(await tile.getAttribute('title'), paths.tool);

          await tile.click();
          await waitFor('the pinned program to run', async () => ran(paths.tool));
          await waitFor('the launch told', async () =>
            /run — 실행했습니다/.test(await card.getByTestId('launch-notice').textContent()),
          );

          await page.reload();
          await waitFor(
            'the pin to stay after a reload',
            async () => (await card.locator('.pin-tile:not(.add)').count()) === 1,
          );
          await card.getByRole('button', { name: '추가' }).click();
          await entries.filter({ hasText: '바탕화면' }).click();
          await entries.filter({ hasText: '도구 모음' }).click();
          await waitFor('the pinned program marked', async () =>
            /run\.exe고정됨$/.test(await entries.first().textContent()),
          );
          assert.equal(await entries.first().isDisabled(), true, 'a program is pinned once');
          await waitFor('the keyboard on "up", the one thing left to press', () =>
            page.evaluate(() => document.activeElement?.getAttribute('aria-label') === '상위 폴더'),
          );
          await page.keyboard.press('Escape');
          await browser.waitFor({ state: 'detached' });
          await cardShots(page, 'pinned', 'pinned');
        },
      );
    },
  },
  {
    name: 'recent files: newest personal files with folder and age, opened on click',
    async run() {
      const now = Date.now();
      const seed = (profile, paths) => {
        const put = (folder, name, minutesAgo, body = 'x') => {
          const dir = join(paths.home, folder);
          mkdirSync(dir, { recursive: true });
          const file = join(dir, name);
          writeFileSync(file, body);
          const when = new Date(now - minutesAgo * 60000);
          utimesSync(file, when, when);
          return file;
        };
        put('Downloads', '설치 안내.pdf', 5, 'x'.repeat(3000));
        put('Desktop', '메모 <b>굵게.txt', 180);
        put('Documents', '보고서.docx', 2 * 24 * 60);
        put('Pictures', '사진.png', 10 * 24 * 60);
        put('Pictures', '.hidden', 1);
        put('Desktop', 'desktop.ini', 1);
        mkdirSync(join(paths.home, 'Documents', '새 폴더'));
        // The agent opens documents with xdg-open: this one writes down what it was asked to open.
        const opened = join(profile.root, 'opened.txt');
        writeFileSync(join(profile.bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
        chmodSync(join(profile.bin, 'xdg-open'), 0o755);
      };
      await withComputer(
        { seed, settings: onlyWidgets({ recent: {} }), needs: ['/v1/recent', '/v1/launch'] },
        async ({ agent, page, profile, paths }) => {
          await page.goto(agent.url);
          const card = page.locator(recent);
          const items = card.locator('.recent-item');
          await waitFor('the recent files', async () => (await items.count()) > 0, 15000);
          assert.deepEqual(
            await card.locator('.recent-name').allTextContents(),
            ['설치 안내.pdf', '메모 <b>굵게.txt', '보고서.docx', '사진.png'],
            'newest first, no hidden files, desktop.ini or folders, names as text',
          );
          assert.equal(await card.locator('b').count(), 0);
          const meta = await card.locator('.recent-meta').allTextContents();
          assert.deepEqual(meta.slice(0, 3), ['다운로드 · 5분 전', '바탕화면 · 3시간 전', '문서 · 2일 전']);
          assert.match(meta[3], /^사진 · \d{4}\. \d{1,2}\. \d{1,2}\.$/, 'older than a week: the date');
          assert.equal(
            await items.first().getAttribute('title'),
            `${join(paths.home, 'Downloads', '설치 안내.pdf')} · 2.9 KB`,
          );
          await waitFor(
            'a document mark where the agent has no icon',
            async () => (await card.locator('.path-icon.stand-in svg').count()) === 4,
          );

          await items.nth(1).click();
          const opened = join(profile.root, 'opened.txt');
          await waitFor(
            'the file to be opened',
            async () => existsSync(opened) && readFileSync(opened, 'utf8').trim() !== '',
          );
          assert.equal(readFileSync(opened, 'utf8'), `${join(paths.home, 'Desktop', '메모 <b>굵게.txt')}\n`);
          await waitFor('the launch told', async () =>
            /메모 <b>굵게\.txt — 열었습니다/.test(await card.getByTestId('launch-notice').textContent()),
          );
          await cardShots(page, 'recent', 'recent');
        },
      );
    },
  },
];
