// Keeps the page's own files and the last settings document, so a new tab opens even while the
// agent that serves them is not running. The page itself comes from the agent whenever it
// answers, so a new version of the page is what the next visit shows; the files of the version
// before are dropped once the new one has been seen.

const PAGE_CACHE = 'hubora-page';
const SHELL = '/';
const DATA = '/v1/data';
/** Files the page shell names: its hashed bundle and style sheet, and the icon. */
const NAMED_FILE = /(?:src|href)="(\/(?:assets\/[^"]+|[^"/]+\.svg))"/g;

function filesOf(html) {
  return [...html.matchAll(NAMED_FILE)].map((m) => m[1]);
}

/**
 * Stores the shell and every file it names. A shell unlike the kept one is a new version: the
 * files of the old one go (modules the new one loads later are kept as they are fetched).
 */
async function keepVersion(shell) {
  const cache = await caches.open(PAGE_CACHE);
  const text = await shell.clone().text();
  const kept = await cache.match(SHELL);
  if (kept && (await kept.text()) === text) return;
  const files = filesOf(text);
  await Promise.all(
    files.map(async (path) => {
      const answer = await fetch(path);
      if (answer.ok) await cache.put(path, answer);
    }),
  );
  const wanted = new Set([SHELL, DATA, ...files].map((path) => new URL(path, self.location.origin).href));
  for (const request of await cache.keys()) if (!wanted.has(request.url)) await cache.delete(request);
  await cache.put(SHELL, shell);
}

async function shell(request) {
  try {
    const answer = await fetch(request);
    if (answer.ok && (answer.headers.get('Content-Type') ?? '').startsWith('text/html')) {
      await keepVersion(answer.clone()).catch(() => {});
    }
    return answer;
  } catch (error) {
    const kept = await caches.match(SHELL);
    if (kept) return kept;
    throw error;
  }
}

/** Hashed names never change their bytes: a kept file is as good as a fetched one. */
async function file(request) {
  const kept = await caches.match(request);
  if (kept) return kept;
  const answer = await fetch(request);
  if (answer.ok) await (await caches.open(PAGE_CACHE)).put(request, answer.clone());
  return answer;
}

async function settingsDocument(request) {
  try {
    const answer = await fetch(request);
    if (answer.status === 200) {
      const cache = await caches.open(PAGE_CACHE);
      await cache.put(DATA, answer.clone());
    }
    return answer;
  } catch (error) {
    const kept = await caches.match(DATA);
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    fetch(SHELL)
      .then((answer) => (answer.ok ? keepVersion(answer) : undefined))
      .catch(() => {})
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') event.respondWith(shell(request));
  else if (url.pathname.startsWith('/assets/') || url.pathname.endsWith('.svg')) event.respondWith(file(request));
  // Only the plain read: a page asking whether its revision is still current wants the agent's word.
  else if (url.pathname === DATA && !request.headers.has('If-None-Match')) event.respondWith(settingsDocument(request));
});
