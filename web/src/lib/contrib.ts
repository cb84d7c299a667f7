import { isRecord, query } from './agentHttp';

export interface ContribDay {
  date: string;
  level: number;
}

export interface Contributions {
  days: ContribDay[];
  total: string;
}

const DAY = /^\d{4}-\d{2}-\d{2}$/;
const USER = /^[A-Za-z0-9-]{1,40}$/;

export function isGithubUser(name: string): boolean {
  return USER.test(name);
}

export function contribPath(user: string): string {
  return `/v1/github${query({ user })}`;
}

/** Days and total; levels beyond the usual four shades are drawn as the darkest. */
export function readContributions(answer: unknown): Contributions | null {
  if (!isRecord(answer) || !Array.isArray(answer.days)) return null;
  const days = answer.days
    .filter(isRecord)
    .flatMap((d) =>
      typeof d.d === 'string' && DAY.test(d.d)
        ? [{ date: d.d, level: typeof d.l === 'number' && d.l > 0 ? Math.min(4, Math.floor(d.l)) : 0 }]
        : [],
    );
  return { days, total: typeof answer.total === 'string' && /\d/.test(answer.total) ? answer.total : '' };
}

/**
 * Lays the days out as the familiar graph: one column per week, Sunday on top.
 * The first column is padded with empty cells before the first day's weekday.
 */
export function weekColumns(days: readonly ContribDay[]): (ContribDay | null)[][] {
  if (days.length === 0) return [];
  const [y, m, d] = days[0].date.split('-').map(Number);
  const cells: (ContribDay | null)[] = [...Array<null>(new Date(y, m - 1, d).getDay()).fill(null), ...days];
  const columns: (ContribDay | null)[][] = [];
  for (let i = 0; i < cells.length; i += 7) columns.push(cells.slice(i, i + 7));
  return columns;
}

/** Month names over the columns where a new month starts ("3월"), blank elsewhere. */
export function monthLabels(columns: readonly (ContribDay | null)[][]): string[] {
  let last = '';
  return columns.map((column) => {
    const first = column.find((c) => c !== null);
    const month = first ? first.date.slice(5, 7) : '';
    if (!month || month === last) return '';
    last = month;
    return `${Number(month)}월`;
  });
}
