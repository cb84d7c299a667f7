// A page on another site tries to drive the agent the way an attacker would: with requests whose
// long target pushes the headers that tell them apart far from the request line.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { withAgent } from './harness.mjs';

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

/** Whether the agent was made to open anything: the seeded opener records each address. */
function seedOpener(profile) {
  const opened = join(profile.root, 'opened.txt');
  writeFileSync(join(profile.bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(join(profile.bin, 'xdg-open'), 0o755);
  writeFileSync(join(profile.root, 'target.txt'), 'x');
  return opened;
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
            seed: (profile) => (opened = seedOpener(profile)),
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
    name: 'a page of another local server, and an image on the agent’s own page, drive nothing',
    async run() {
      const hostile = await serveHostilePage();
      let opened;
      try {
        await withAgent({ seed: (profile) => (opened = seedOpener(profile)) }, async ({ agent, page, profile }) => {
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
        });
      } finally {
        await hostile.close();
      }
    },
  },
];
