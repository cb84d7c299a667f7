import { isRecord } from './agentHttp';
import { formatBytes } from './format';

/** What a clean-up run can do, in the order the card lists them. */
export const CLEAN_TARGETS = [
  { id: 'temp', label: '임시 파일', hint: '임시 폴더에서 쓰이지 않는 파일을 지웁니다' },
  { id: 'recycle', label: '휴지통 비우기', hint: '되돌릴 수 없습니다' },
  { id: 'dns', label: 'DNS 캐시', hint: '저장된 주소 정보를 비웁니다' },
  { id: 'memory', label: '메모리 정리', hint: '프로그램들이 쓰지 않는 메모리를 돌려받습니다' },
] as const;

export type CleanTarget = (typeof CLEAN_TARGETS)[number]['id'];

export const DEFAULT_TARGETS: readonly CleanTarget[] = ['temp', 'recycle'];

const TARGET_IDS: readonly string[] = CLEAN_TARGETS.map((t) => t.id);

export interface CleanScan {
  temp: number;
  recycle: number;
}

export interface CleanRun {
  freed: number;
  memBefore: number;
  memAfter: number;
}

function bytes(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : null;
}

/** Reads the fields named, each a byte count, or gives null when one is missing. */
function readCounts<K extends string>(answer: unknown, keys: readonly K[]): Record<K, number> | null {
  if (!isRecord(answer)) return null;
  const out = {} as Record<K, number>;
  for (const key of keys) {
    const value = bytes(answer[key]);
    if (value === null) return null;
    out[key] = value;
  }
  return out;
}

export function readScan(answer: unknown): CleanScan | null {
  return readCounts(answer, ['temp', 'recycle']);
}

export function readCleanRun(answer: unknown): CleanRun | null {
  return readCounts(answer, ['freed', 'memBefore', 'memAfter']);
}

/** The chosen targets as stored in the widget's settings; anything unknown is dropped. */
export function readTargets(raw: unknown): CleanTarget[] {
  if (!Array.isArray(raw)) return [...DEFAULT_TARGETS];
  return CLEAN_TARGETS.map((t) => t.id).filter((id) => raw.includes(id));
}

/**
 * The run request for the chosen targets, in a fixed order and each once, or
 * null when nothing is chosen: the agent cleans its defaults when the list is
 * missing, which is not what an empty choice means.
 */
export function cleanRunPath(targets: readonly string[]): string | null {
  const chosen = TARGET_IDS.filter((id) => targets.includes(id));
  return chosen.length ? `/v1/clean/run?targets=${chosen.join(',')}` : null;
}

/** Deleted files and an emptied bin cannot be brought back, so the card asks first. */
export function deletesFiles(targets: readonly CleanTarget[]): boolean {
  return targets.includes('temp') || targets.includes('recycle');
}

/** Memory given back by a run; other programs may have grown meanwhile, which is no reduction. */
export function memoryReduction(run: CleanRun): number {
  return run.memBefore > run.memAfter ? run.memBefore - run.memAfter : 0;
}

/** The lines the card shows after a run. */
export function runSummary(run: CleanRun, targets: readonly CleanTarget[]): string[] {
  const lines = [run.freed > 0 ? `${formatBytes(run.freed)}를 비웠습니다.` : '비울 파일이 없었습니다.'];
  if (targets.includes('memory')) {
    const reduced = memoryReduction(run);
    lines.push(
      reduced > 0 ? `메모리 사용량이 ${formatBytes(reduced)} 줄었습니다.` : '메모리 사용량은 줄지 않았습니다.',
    );
  }
  return lines;
}
