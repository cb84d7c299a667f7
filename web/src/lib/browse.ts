import { isRecord, query } from './agentHttp';

export interface BrowseEntry {
  name: string;
  path: string;
  isDir: boolean;
}

/** One screen of the folder browser; `cwd` is null at the top (drives and personal folders). */
export interface BrowseView {
  cwd: string | null;
  parent: string | null;
  entries: BrowseEntry[];
}

/** The request for a folder, or for the top level when `dir` is null. */
export function browsePath(dir: string | null): string {
  return `/v1/browse${query({ dir: dir ?? undefined })}`;
}

function entries(list: unknown[]): BrowseEntry[] {
  return list
    .filter(isRecord)
    .filter((e) => typeof e.name === 'string' && typeof e.path === 'string' && e.path !== '')
    .map((e) => ({ name: (e.name as string) || (e.path as string), path: e.path as string, isDir: e.isDir === true }));
}

/** A folder listing, or the top level when the agent answers a bare array; null when neither. */
export function readBrowse(answer: unknown): BrowseView | null {
  if (Array.isArray(answer)) return { cwd: null, parent: null, entries: entries(answer) };
  if (!isRecord(answer) || !Array.isArray(answer.entries)) return null;
  return {
    cwd: typeof answer.cwd === 'string' ? answer.cwd : null,
    parent: typeof answer.parent === 'string' ? answer.parent : null,
    entries: entries(answer.entries),
  };
}

/**
 * Where "up" leads: the parent folder, or the top level from a drive root (no
 * parent, or an empty one); nothing from the top level itself.
 */
export function upFrom(view: BrowseView): { dir: string | null } | null {
  if (view.cwd === null) return null;
  return { dir: view.parent || null };
}
