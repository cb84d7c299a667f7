import { isRecord } from './agentHttp';

/** One program of the agent's catalog: what to show and what to start. */
export interface AppEntry {
  name: string;
  path: string;
}

/**
 * The catalog, or null when the answer is not one. The agent already removes
 * repeats, but only up to ASCII letter case; a path that comes again in other
 * letters is still the same program on Windows, so only its first entry stays.
 */
export function readApps(answer: unknown): AppEntry[] | null {
  if (!Array.isArray(answer)) return null;
  const seen = new Set<string>();
  const apps: AppEntry[] = [];
  for (const item of answer) {
    if (!isRecord(item) || typeof item.name !== 'string' || typeof item.path !== 'string') continue;
    if (item.name.trim() === '' || item.path === '') continue;
    const key = item.path.toLowerCase();
    if (seen.has(key)) continue;
    seen.add(key);
    apps.push({ name: item.name, path: item.path });
  }
  return apps;
}

const WORD_BREAK = /[\s\-_.()[\]·]+/u;

function squeeze(text: string): string {
  return text.replace(/\s+/gu, '');
}

/** The executable's own name, so "msedge" finds "Microsoft Edge". */
function fileStem(path: string): string {
  const name = path.slice(Math.max(path.lastIndexOf('\\'), path.lastIndexOf('/')) + 1);
  return name.replace(/\.exe$/iu, '').toLowerCase();
}

/** How well a name answers what was typed: lower is better, -1 is no match. */
function rank(app: AppEntry, typed: string): number {
  const name = app.name.toLowerCase();
  if (name.startsWith(typed)) return 0;
  if (name.split(WORD_BREAK).some((word) => word.startsWith(typed))) return 1;
  if (name.includes(typed)) return 2;
  if (squeeze(name).includes(squeeze(typed))) return 3;
  if (fileStem(app.path).includes(typed)) return 4;
  return -1;
}

/**
 * The programs that match what was typed, best first: names that start with it,
 * then names with a word that does, then any other place in the name (spaces
 * ignored as a last try), then the executable's file name. Ties keep the
 * catalog's order. Blank text lists the catalog as it is.
 */
export function searchApps(apps: readonly AppEntry[], text: string, limit: number): AppEntry[] {
  const typed = text.trim().toLowerCase();
  if (typed === '') return apps.slice(0, limit);
  return apps
    .map((app, index) => ({ app, index, rank: rank(app, typed) }))
    .filter((m) => m.rank >= 0)
    .sort((a, b) => a.rank - b.rank || a.index - b.index)
    .slice(0, limit)
    .map((m) => m.app);
}
