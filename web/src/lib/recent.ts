import { isRecord } from './agentHttp';

export interface RecentFile {
  name: string;
  path: string;
  /** The personal folder's label the agent gives ("다운로드", "바탕화면"…). */
  dir: string;
  /** Last change in ms since 1970, or null when unknown. */
  mtime: number | null;
  size: number | null;
}

export const RECENT_PATH = '/v1/recent?limit=8';

function count(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null;
}

/**
 * The newest personal files, or null when the answer is not a list of them.
 * The agent answers `{folders, files}`; a bare array of files is read too.
 */
export function readRecent(answer: unknown): RecentFile[] | null {
  const list = Array.isArray(answer) ? answer : isRecord(answer) && Array.isArray(answer.files) ? answer.files : null;
  if (!list) return null;
  return list
    .filter(isRecord)
    .filter((f) => typeof f.name === 'string' && f.name !== '' && typeof f.path === 'string' && f.path !== '')
    .map((f) => ({
      name: f.name as string,
      path: f.path as string,
      dir: typeof f.dir === 'string' ? f.dir : '',
      mtime: count(f.mtime),
      size: typeof f.size === 'number' && Number.isFinite(f.size) && f.size >= 0 ? f.size : null,
    }));
}
