import { useEffect, useState } from 'preact/hooks';
import { busyDays, normalizeCalendarUrl } from '../../lib/ics';
import { dateKey, WEEKDAYS } from '../../lib/format';
import { CalendarIcon, ChevronLeftIcon, ChevronRightIcon } from '../../ui/icons';
import { useRovingFocus } from '../../ui/rovingFocus';
import { ToggleRow } from '../../ui/Toggle';
import { defineWidget, readBoolean, type WidgetProps } from '../types';
import { monthGrid, type DayCell } from './monthGrid';
import { useKoreanDays, type KoreanDaysView } from './useKoreanDays';
import { Upcoming, useCalendarFeed } from './Upcoming';
import './calendar.css';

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

/** The chosen day: its date, lunar date and holiday, said when it changes. */
function DayView({ date, korean }: { date: Date; korean: KoreanDaysView | null }) {
  const lunar = korean?.lunarOf(date) ?? null;
  const names = korean?.holidayOf(dateKey(date));
  return (
    <p class="calendar-day-view" data-testid="day-view" aria-live="polite">
      <strong>
        {date.getMonth() + 1}월 {date.getDate()}일 {WEEKDAYS[date.getDay()]}요일
      </strong>
      {lunar && <span class="muted"> · {korean!.lunarText(lunar)}</span>}
      {names && <span class="holiday-name"> · {names.join(', ')}</span>}
    </p>
  );
}

/** The month's public holidays by name, in red like their days. */
function MonthHolidays({ cells, korean }: { cells: DayCell[]; korean: KoreanDaysView }) {
  const days = cells.filter((c) => c.inMonth && korean.holidayOf(dateKey(c.date)));
  if (days.length === 0) return null;
  return (
    <ul class="plain-list calendar-holidays" aria-label="이번 달 공휴일" data-testid="month-holidays">
      {days.map(({ date }) => (
        <li>
          <span class="holiday-date">
            {date.getDate()}일 ({WEEKDAYS[date.getDay()]})
          </span>{' '}
          {korean.holidayOf(dateKey(date))!.join(', ')}
        </li>
      ))}
    </ul>
  );
}

function CalendarView({ settings }: WidgetProps<CalendarSettings>) {
  const today = useToday();
  const feed = useCalendarFeed(settings.icsUrl);
  const marked = busyDays(feed.data ?? []);
  const [shown, setShown] = useState({ year: today.getFullYear(), month: today.getMonth() });
  const [picked, setPicked] = useState<Date | null>(null);
  const cells = monthGrid(shown.year, shown.month, settings.mondayFirst);
  const korean = useKoreanDays([...new Set(cells.map((c) => c.date.getFullYear()))]);
  const grid = useRovingFocus<HTMLTableSectionElement>(':scope > tr');
  const weekdays = settings.mondayFirst ? [...WEEKDAYS.slice(1), WEEKDAYS[0]] : WEEKDAYS;
  const step = (delta: number) => {
    const d = new Date(shown.year, shown.month + delta, 1);
    setShown({ year: d.getFullYear(), month: d.getMonth() });
  };
  const isCurrent = shown.year === today.getFullYear() && shown.month === today.getMonth();
  const day = picked ?? today;
  const unknownYear = korean?.unknownYears.includes(shown.year);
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
        <tbody {...grid}>
          {weeksOf(cells).map((week) => (
            <tr>
              {week.map((cell) => {
                const weekday = cell.date.getDay();
                const key = dateKey(cell.date);
                const isToday = sameDay(cell.date, today);
                const busy = marked.has(key);
                const holiday = korean?.holidayOf(key);
                const classes = [
                  'calendar-day',
                  busy ? 'has-event' : '',
                  cell.inMonth ? '' : 'outside',
                  isToday ? 'today' : '',
                  sameDay(cell.date, day) && !isToday ? 'picked' : '',
                  holiday || weekday === 0 ? 'sun' : weekday === 6 ? 'sat' : '',
                ];
                return (
                  <td aria-current={isToday ? 'date' : undefined}>
                    <button
                      type="button"
                      class={classes.filter(Boolean).join(' ')}
                      aria-pressed={sameDay(cell.date, day)}
                      title={holiday?.join(', ')}
                      onClick={() => setPicked(cell.date)}
                    >
                      {cell.date.getDate()}
                      {holiday && <span class="visually-hidden"> ({holiday.join(', ')})</span>}
                      {busy && <span class="visually-hidden"> (일정 있음)</span>}
                    </button>
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
      <DayView date={day} korean={korean} />
      {korean && <MonthHolidays cells={cells} korean={korean} />}
      {unknownYear && <p class="muted small">{shown.year}년 공휴일 정보가 아직 없습니다.</p>}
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
