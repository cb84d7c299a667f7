// A page on another site tries to drive the agent the way an attacker would: with requests whose
// long target pushes the headers that tell them apart far from the request line. And a feed
// names the agent's own actions as its links and pictures, hoping the page asks for them.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { contentBase, onlyWidgets, PAGE_PORTS, startFakeUpstream, waitFor, withAgent } from './harness.mjs';

const HOSTILE_PORT = 8792;
const HOSTILE_ORIGIN = `http://evil.example:${HOSTILE_PORT}`;

async function serveHostilePage() {
  const server = createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end('<!doctype html><title>evil</title><p>nothing to see</p>');
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(HOSTILE_PORT, '127.0.0.1', ok);
  });
  return {
    close: () =>
      new Promise((ok) => {
        server.closeAllConnections();
        server.close(() => ok());
      }),
  };
}

async function agentData(port) {
  return (await fetch(`http://127.0.0.1:${port}/v1/data`)).text();
}

/** An xdg-open that writes down what it was asked to open, and a file worth opening. */
function recordOpens(profile) {
  const opened = join(profile.root, 'opened.txt');
  writeFileSync(join(profile.bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(join(profile.bin, 'xdg-open'), 0o755);
  writeFileSync(join(profile.root, 'target.txt'), 'x');
  return { opened, target: join(profile.root, 'target.txt') };
}

// A 1×1 PNG, enough for an <img> to load.
const PIXEL = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkaPhfDwAEhgH/0dXLJgAAAABJRU5ErkJggg==',
  'base64',
);

/**
 * A feed whose links and pictures name the agent's launch route in the spellings a browser
 * accepts for this computer, one item whose article's preview picture does, and one plain item
 * whose preview picture is real, to show that previews were looked for.
 */
function hostileFeed(content, launch) {
  const port = PAGE_PORTS[0];
  const item = (title, link, picture) =>
    `<item><title>${title}</title><link>${link}</link><pubDate>${new Date().toUTCString()}</pubDate>` +
    (picture ? `<media:content url="${picture}" />` : '') +
    '</item>';
  return `<?xml version="1.0"?><rss version="2.0"><channel><title>수상한 신문</title>
${item('링크와 그림이 에이전트를 부르는 기사', launch(`127.0.0.1:${port}`), launch(`localhost:${port}`))}
${item('그림이 에이전트를 부르는 기사', `${content}/article/1`, launch(`2130706433:${port}`))}
${item('다른 표기로 부르는 기사', launch(`[::ffff:127.0.0.1]:${port}`), launch(`0x7f.1:${port}`))}
${item('미리보기 그림이 에이전트를 부르는 기사', `${content}/article/hostile`)}
${item('평범한 기사', `${content}/article/plain`)}
</channel></rss>`;
}

export const cases = [
  {
    name: 'a page on another site cannot read, write or launch through padded requests',
    async run() {
      const hostile = await serveHostilePage();
      let opened;
      try {
        await withAgent(
          {
            seed: (profile) => ({ opened } = recordOpens(profile)),
            browserArgs: [`--host-resolver-rules=MAP evil.example 127.0.0.1`],
          },
          async ({ agent, page, profile }) => {
            const before = await agentData(agent.port);
            await page.goto(`${HOSTILE_ORIGIN}/`);
            const target = join(profile.root, 'target.txt');
            const tried = await page.evaluate(
              async ({ base, target }) => {
                const pad = 'A'.repeat(2100);
                const outcome = async (request) => {
                  try {
                    const res = await request();
                    return { status: res.status, body: await res.text() };
                  } catch (error) {
                    return { failed: String(error) };
                  }
                };
                const read = await outcome(() => fetch(`${base}/v1/data?pad=${pad}`));
                const write = await outcome(() =>
                  fetch(`${base}/v1/data?pad=${pad}`, {
                    method: 'POST',
                    headers: { 'Content-Type': 'text/plain' },
                    body: '{"owned":true}',
                  }),
                );
                await new Promise((done) => {
                  const img = new Image();
                  img.onload = img.onerror = () => done();
                  img.src = `${base}/v1/launch?pad=${pad}&path=${encodeURIComponent(target)}`;
                });
                return { read, write };
              },
              { base: agent.url.replace(/\/$/, ''), target },
            );
            for (const [what, result] of Object.entries(tried)) {
              assert.ok(result.failed || result.status === 403, `${what}: ${JSON.stringify(result).slice(0, 200)}`);
              assert.ok(!result.body || !result.body.includes('widgets'), `${what} read the settings`);
            }
            assert.equal(await agentData(agent.port), before, 'the settings document is unchanged');
            await new Promise((done) => setTimeout(done, 300));
            assert.equal(existsSync(opened), false, 'nothing was opened');
          },
        );
      } finally {
        await hostile.close();
      }
    },
  },
  {
    name: 'a feed that names the agent’s own actions as links and pictures gets none of them asked for',
    async run() {
      let files = null;
      const launch = (host) => `http://${host}/v1/launch?path=${encodeURIComponent(files.target)}`;
      const upstream = await startFakeUpstream((req) => {
        const content = upstream.contentUrl;
        if (req.path === '/feed.xml') return { type: 'application/rss+xml', body: hostileFeed(content, launch) };
        if (req.path === '/article/hostile')
          return {
            type: 'text/html',
            body: `<meta property="og:image" content="${launch(`127.1:${PAGE_PORTS[0]}`)}">`,
          };
        if (req.path === '/article/plain')
          return { type: 'text/html', body: `<meta property="og:image" content="${content}/img/plain.png">` };
        if (req.path.startsWith('/img/')) return { type: 'image/png', body: PIXEL };
        return { type: 'text/html', body: '<html></html>' };
      });
      try {
        await withAgent(
          {
            seed: (profile) => (files = recordOpens(profile)),
            settings: onlyWidgets({ news: { feeds: [`${upstream.url}/feed.xml`] } }),
            env: { HUBORA_FETCH_ALLOW: upstream.fetchAllow },
            needs: ['/v1/rss', '/v1/ogimage'],
          },
          async ({ agent, page }) => {
            const content = contentBase(upstream);
            const asked = [];
            page.on('request', (request) => asked.push(request.url()));
            await page.goto(agent.url);
            const card = page.locator('[data-widget="news"]');
            await waitFor('the five items', async () => (await card.locator('.news-title').count()) === 5);
            // The plain item's preview shows that previews were looked for, the hostile article's too.
            await waitFor(
              'the plain item’s preview picture',
              async () => (await card.locator(`img[src="${content}/img/plain.png"]`).count()) === 1,
              15000,
            );
            await new Promise((done) => setTimeout(done, 2000));

            const launches = asked.filter((url) => new URL(url).pathname === '/v1/launch');
            assert.deepEqual(launches, [], 'the page asked for the agent’s launch route');
            const links = await card.locator('a').evaluateAll((as) => as.map((a) => a.href));
            assert.deepEqual(links.sort(), [
              `${content}/article/1`,
              `${content}/article/hostile`,
              `${content}/article/plain`,
            ]);
            const pictures = await card.locator('img').evaluateAll((imgs) => imgs.map((img) => img.src));
            assert.deepEqual(pictures, [`${content}/img/plain.png`]);
            assert.equal(existsSync(files.opened), false, 'nothing was opened');
          },
        );
      } finally {
        await upstream.close();
      }
    },
  },
  {
    name: 'a page of another local server, and an image on the agent’s own page, drive nothing',
    async run() {
      const hostile = await serveHostilePage();
      let opened;
      try {
        await withAgent(
          { seed: (profile) => ({ opened } = recordOpens(profile)) },
          async ({ agent, page, profile }) => {
            const before = await agentData(agent.port);
            const target = join(profile.root, 'target.txt');
            // Another web server on this computer: the origin is local, but its port is not the agent's.
            await page.goto(`http://127.0.0.1:${HOSTILE_PORT}/`);
            const tried = await page.evaluate(
              async ({ base, target }) => {
                const outcome = async (request) => {
                  try {
                    const res = await request();
                    return { status: res.status, body: await res.text() };
                  } catch (error) {
                    return { failed: String(error) };
                  }
                };
                return {
                  read: await outcome(() => fetch(`${base}/v1/data`)),
                  write: await outcome(() =>
                    fetch(`${base}/v1/data`, {
                      method: 'POST',
                      headers: { 'Content-Type': 'application/json' },
                      body: '{"owned":true}',
                    }),
                  ),
                  launch: await outcome(() =>
                    fetch(`${base}/v1/launch?path=${encodeURIComponent(target)}`, { method: 'POST' }),
                  ),
                };
              },
              { base: agent.url.replace(/\/$/, ''), target },
            );
            for (const [what, result] of Object.entries(tried)) {
              assert.ok(result.failed || result.status === 403, `${what}: ${JSON.stringify(result).slice(0, 200)}`);
              assert.ok(!result.body || !result.body.includes('widgets'), `${what} read the settings`);
            }
            // The agent's own page shows a picture whose address names an action.
            await page.goto(agent.url);
            const loaded = await page.evaluate(
              (target) =>
                new Promise((done) => {
                  const img = new Image();
                  img.onload = () => done(true);
                  img.onerror = () => done(false);
                  img.src = `/v1/launch?path=${encodeURIComponent(target)}`;
                }),
              target,
            );
            assert.equal(loaded, false);
            assert.equal(await agentData(agent.port), before, 'the settings document is unchanged');
            await new Promise((done) => setTimeout(done, 300));
            assert.equal(existsSync(opened), false, 'nothing was opened');
          },
        );
      } finally {
        await hostile.close();
      }
    },
  },
];
