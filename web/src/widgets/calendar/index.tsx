import { useEffect, useState } from 'preact/hooks';
import { busyDays, normalizeCalendarUrl } from '../../lib/ics';
import { dateKey, WEEKDAYS } from '../../lib/format';
import { CalendarIcon, ChevronLeftIcon, ChevronRightIcon } from '../../ui/icons';
import { ToggleRow } from '../../ui/Toggle';
import { defineWidget, readBoolean, type WidgetProps } from '../types';
import { monthGrid } from './monthGrid';
import { Upcoming, useCalendarFeed } from './Upcoming';

interface CalendarSettings {
  mondayFirst: boolean;
  /** An iCalendar address whose events are listed under the month. */
  icsUrl: string;
}

/** The month's cells as rows of a week each. */
function weeksOf<T>(cells: T[]): T[][] {
  const weeks: T[][] = [];
  for (let i = 0; i < cells.length; i += 7) weeks.push(cells.slice(i, i + 7));
  return weeks;
}

function sameDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

/** Today, refreshed at midnight so a page left open overnight moves on. */
function useToday(): Date {
  const [today, setToday] = useState(() => new Date());
  useEffect(() => {
    const next = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1);
    const timer = setTimeout(() => setToday(new Date()), next.getTime() - Date.now() + 1000);
    return () => clearTimeout(timer);
  }, [today]);
  return today;
}

function CalendarView({ settings }: WidgetProps<CalendarSettings>) {
  const today = useToday();
  const feed = useCalendarFeed(settings.icsUrl);
  const marked = busyDays(feed.data ?? []);
  const [shown, setShown] = useState({ year: today.getFullYear(), month: today.getMonth() });
  const cells = monthGrid(shown.year, shown.month, settings.mondayFirst);
  const weekdays = settings.mondayFirst ? [...WEEKDAYS.slice(1), WEEKDAYS[0]] : WEEKDAYS;
  const step = (delta: number) => {
    const d = new Date(shown.year, shown.month + delta, 1);
    setShown({ year: d.getFullYear(), month: d.getMonth() });
  };
  const isCurrent = shown.year === today.getFullYear() && shown.month === today.getMonth();
  return (
    <div class="calendar">
      <div class="calendar-head">
        <button type="button" class="icon-button" aria-label="이전 달" onClick={() => step(-1)}>
          <ChevronLeftIcon size={16} />
        </button>
        <button
          type="button"
          class="calendar-title"
          title="이번 달로"
          disabled={isCurrent}
          onClick={() => setShown({ year: today.getFullYear(), month: today.getMonth() })}
        >
          {shown.year}년 {shown.month + 1}월
        </button>
        <button type="button" class="icon-button" aria-label="다음 달" onClick={() => step(1)}>
          <ChevronRightIcon size={16} />
        </button>
      </div>
      <table class="calendar-grid" aria-label={`${shown.year}년 ${shown.month + 1}월`}>
        <thead>
          <tr>
            {weekdays.map((w) => (
              <th scope="col" class={`calendar-weekday${w === '일' ? ' sun' : w === '토' ? ' sat' : ''}`}>
                {w}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {weeksOf(cells).map((week) => (
            <tr>
              {week.map((cell) => {
                const day = cell.date.getDay();
                const isToday = sameDay(cell.date, today);
                const busy = marked.has(dateKey(cell.date));
                const classes = [
                  'calendar-day',
                  busy ? 'has-event' : '',
                  cell.inMonth ? '' : 'outside',
                  isToday ? 'today' : '',
                  day === 0 ? 'sun' : day === 6 ? 'sat' : '',
                ];
                return (
                  <td aria-current={isToday ? 'date' : undefined}>
                    <span class={classes.filter(Boolean).join(' ')}>
                      {cell.date.getDate()}
                      {busy && <span class="visually-hidden"> (일정 있음)</span>}
                    </span>
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
      {settings.icsUrl && <Upcoming feed={feed} today={today} />}
    </div>
  );
}

function CalendarSettingsView({ settings, setSettings }: WidgetProps<CalendarSettings>) {
  const [url, setUrl] = useState(settings.icsUrl);
  const [error, setError] = useState('');
  const save = (event: Event) => {
    event.preventDefault();
    if (url.trim() === '') {
      setSettings({ ...settings, icsUrl: '' });
      setError('');
      return;
    }
    const safe = normalizeCalendarUrl(url);
    if (!safe) return setError('https:// 또는 webcal:// 로 시작하는 캘린더 주소를 입력하세요.');
    setSettings({ ...settings, icsUrl: safe });
    setUrl(safe);
    setError('');
  };
  return (
    <>
      <ToggleRow
        label="월요일부터 시작"
        checked={settings.mondayFirst}
        onChange={(mondayFirst) => setSettings({ ...settings, mondayFirst })}
      />
      <form class="add-link" onSubmit={save}>
        <input
          aria-label="캘린더 주소 (iCal)"
          placeholder="캘린더 주소 (iCal, .ics)"
          value={url}
          onInput={(e) => setUrl(e.currentTarget.value)}
        />
        <button type="submit" class="button">
          저장
        </button>
      </form>
      <p class="muted small">
        구글 캘린더의 ‘iCal 형식의 비공개 주소’나 다른 캘린더의 구독 주소를 넣으면 다가오는 일정을 달력 아래에 보여
        줍니다.
      </p>
      {error && <p class="error-text">{error}</p>}
    </>
  );
}

export const calendarWidget = defineWidget<CalendarSettings>({
  id: 'calendar',
  title: '달력',
  Icon: CalendarIcon,
  defaultVisible: true,
  readSettings: (raw) => ({
    mondayFirst: readBoolean(raw, 'mondayFirst', false),
    icsUrl: typeof raw.icsUrl === 'string' ? (normalizeCalendarUrl(raw.icsUrl) ?? '') : '',
  }),
  View: CalendarView,
  SettingsView: CalendarSettingsView,
});
