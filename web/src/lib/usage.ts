import { isRecord } from './agentHttp';
import { WEEKDAYS } from './format';

export interface AppTime {
  name: string;
  secs: number;
}

export interface UsageDay {
  date: string;
  total: number;
  apps: AppTime[];
}

export interface UsageReport {
  today: { total: number; apps: AppTime[] };
  yesterday: { total: number; topApp: string };
  week: UsageDay[];
}

function secs(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? Math.floor(value) : 0;
}

function apps(value: unknown): AppTime[] {
  if (!Array.isArray(value)) return [];
  return value
    .filter(isRecord)
    .filter((a) => typeof a.name === 'string' && a.name !== '')
    .map((a) => ({ name: a.name as string, secs: secs(a.secs) }));
}

const DAY = /^\d{4}-\d{2}-\d{2}$/;

/** The usage report, or null when the answer is not one. */
export function readUsage(answer: unknown): UsageReport | null {
  if (!isRecord(answer) || !isRecord(answer.today) || !isRecord(answer.yesterday) || !Array.isArray(answer.week))
    return null;
  return {
    today: { total: secs(answer.today.total), apps: apps(answer.today.apps) },
    yesterday: {
      total: secs(answer.yesterday.total),
      topApp: typeof answer.yesterday.topApp === 'string' ? answer.yesterday.topApp : '',
    },
    week: answer.week
      .filter(isRecord)
      .filter((d) => typeof d.date === 'string' && DAY.test(d.date))
      .map((d) => ({ date: d.date as string, total: secs(d.total), apps: apps(d.apps) })),
  };
}

/** Nothing recorded anywhere: a fresh profile, or a computer where the tracker sees no windows. */
export function isEmptyUsage(report: UsageReport): boolean {
  return report.today.total === 0 && report.yesterday.total === 0 && report.week.every((d) => d.total === 0);
}

/** 3725 → "1시간 2분"; minutes are dropped when they are zero, and under a minute is said so. */
export function formatDuration(seconds: number): string {
  if (seconds <= 0) return '0분';
  if (seconds < 60) return '1분 미만';
  const minutes = Math.floor(seconds / 60);
  const hours = Math.floor(minutes / 60);
  if (hours === 0) return `${minutes}분`;
  return minutes % 60 === 0 ? `${hours}시간` : `${hours}시간 ${minutes % 60}분`;
}

/** "2024-03-01" → "금": the day's weekday in the calendar, not in any time zone. */
export function weekdayOf(date: string): string {
  const [y, m, d] = date.split('-').map(Number);
  return WEEKDAYS[new Date(y, m - 1, d).getDay()] ?? '';
}

/** The program a path starts, as the usage record names it: file name, no ".exe", lower case. */
function programKey(name: string): string {
  return (name.split(/[\\/]/).pop() ?? name).replace(/\.exe$/i, '').toLowerCase();
}

/**
 * Display names from the program catalog for the process names the usage
 * record keeps ("chrome" → "Google Chrome"); the first catalog entry for a
 * program wins, and only programs (.exe) count, not documents or links.
 */
export function displayNames(apps: readonly { name: string; path: string }[]): Map<string, string> {
  const names = new Map<string, string>();
  for (const app of apps) {
    if (!/\.exe$/i.test(app.path)) continue;
    const key = programKey(app.path);
    if (!names.has(key)) names.set(key, app.name);
  }
  return names;
}

export function displayName(processName: string, names: ReadonlyMap<string, string>): string {
  return names.get(programKey(processName)) ?? processName;
}
