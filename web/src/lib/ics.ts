import { isRecord, query } from './agentHttp';
import { relayFailure } from './failure';
import { dateKey, WEEKDAYS } from './format';

export interface CalEvent {
  date: string;
  /** "HH:MM", or null for an all-day event. */
  time: string | null;
  title: string;
}

export type IcsOutcome = { kind: 'ok'; events: CalEvent[] } | { kind: 'error'; message: string };

const DATE = /^\d{4}-\d{2}-\d{2}$/;
const TIME = /^\d{2}:\d{2}$/;

export function icsPath(url: string, fresh: boolean): string {
  return `/v1/ics${query({ url, fresh: fresh ? '1' : undefined })}`;
}

/** Calendar services hand out webcal:// addresses; the agent reads http(s) and webcal. */
export function normalizeCalendarUrl(input: string): string | null {
  const text = input.trim();
  if (!/^(https?|webcal):\/\/[^\s/]+/i.test(text)) return null;
  return text;
}

export function readIcs(answer: unknown): IcsOutcome {
  const failure = relayFailure(answer);
  if (failure) return { kind: 'error', message: failure };
  if (!isRecord(answer)) return { kind: 'error', message: '알 수 없는 응답' };
  if (answer.error === 'notics') return { kind: 'error', message: 'iCalendar(.ics) 형식이 아닌 주소' };
  if (!Array.isArray(answer.events)) return { kind: 'error', message: '알 수 없는 응답' };
  const events = answer.events
    .filter(isRecord)
    .flatMap((e) =>
      typeof e.date === 'string' && DATE.test(e.date) && typeof e.title === 'string'
        ? [{ date: e.date, time: typeof e.time === 'string' && TIME.test(e.time) ? e.time : null, title: e.title }]
        : [],
    );
  return { kind: 'ok', events };
}

export interface DayGroup {
  date: string;
  label: string;
  events: CalEvent[];
}

function dayLabel(date: string, today: Date): string {
  const [y, m, d] = date.split('-').map(Number);
  const day = new Date(y, m - 1, d);
  const base = new Date(today.getFullYear(), today.getMonth(), today.getDate());
  const diff = Math.round((day.getTime() - base.getTime()) / 86400000);
  const name = `${m}월 ${d}일 (${WEEKDAYS[day.getDay()]})`;
  if (diff === 0) return `오늘 · ${name}`;
  if (diff === 1) return `내일 · ${name}`;
  return y === today.getFullYear() ? name : `${y}년 ${name}`;
}

/** Dates and times here are "2026-12-16" and "19:00": their order is their characters' order. */
function byCodePoint(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

/**
 * Events from today on, grouped by day in date order; within a day all-day
 * events come first, then the rest by time. At most `maxEvents` events are
 * kept, so a busy calendar does not make the card endless.
 */
export function upcoming(events: readonly CalEvent[], today: Date, maxEvents: number): DayGroup[] {
  const from = dateKey(today);
  const sorted = events
    .filter((e) => e.date >= from)
    .map((e, i) => ({ e, i }))
    .sort(
      (a, b) =>
        byCodePoint(a.e.date, b.e.date) ||
        (a.e.time === null ? -1 : 0) - (b.e.time === null ? -1 : 0) ||
        byCodePoint(a.e.time ?? '', b.e.time ?? '') ||
        a.i - b.i,
    )
    .slice(0, maxEvents)
    .map(({ e }) => e);
  const groups: DayGroup[] = [];
  for (const e of sorted) {
    const last = groups[groups.length - 1];
    if (last && last.date === e.date) last.events.push(e);
    else groups.push({ date: e.date, label: dayLabel(e.date, today), events: [e] });
  }
  return groups;
}

/** The dates that have at least one event, for marking days in the month grid. */
export function busyDays(events: readonly CalEvent[]): Set<string> {
  return new Set(events.map((e) => e.date));
}
