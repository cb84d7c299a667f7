// Opens the agent's start page in this tab. The agent serves on the first free of three ports;
// the one that shows the agent's own mark is it. Nothing is asked of the agent's API, so the
// extension needs no permission at all.
'use strict';

const PORTS = [8765, 8766, 8767];
const MARK = '/hubora.svg';
const PROBE_MS = 1500;
const LAST_PORT = 'hubora-port';

function pageAt(port) {
  return `http://127.0.0.1:${port}/`;
}

/** Whether the agent's mark loads from `port`: asked afresh, never from the browser's cache. */
function showsMark(port) {
  return new Promise((resolve) => {
    const picture = new Image();
    const timer = setTimeout(() => resolve(false), PROBE_MS);
    picture.onload = () => {
      clearTimeout(timer);
      resolve(true);
    };
    picture.onerror = () => {
      clearTimeout(timer);
      resolve(false);
    };
    picture.src = `${pageAt(port)}${MARK.slice(1)}?probe=${Date.now()}`;
  });
}

async function open() {
  const answers = await Promise.all(PORTS.map(showsMark));
  const port = PORTS[answers.indexOf(true)];
  if (port) {
    localStorage.setItem(LAST_PORT, String(port));
    location.replace(pageAt(port));
    return;
  }
  // No agent: the page it served last keeps a copy of itself that says how to start it. A
  // browser that has never been to that page has no such copy, so the tab says it here.
  const last = Number(localStorage.getItem(LAST_PORT));
  if (PORTS.includes(last)) location.replace(pageAt(last));
  else document.getElementById('away').hidden = false;
}

open();
