import { useEffect, useState } from 'preact/hooks';
import { CalendarIcon, ChevronLeftIcon, ChevronRightIcon } from '../../ui/icons';
import { ToggleRow } from '../../ui/Toggle';
import { defineWidget, readBoolean, type WidgetProps } from '../types';
import { monthGrid } from './monthGrid';

interface CalendarSettings {
  mondayFirst: boolean;
}

const WEEKDAYS = ['일', '월', '화', '수', '목', '금', '토'];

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
      <div class="calendar-grid" role="grid" aria-label={`${shown.year}년 ${shown.month + 1}월`}>
        {weekdays.map((w) => (
          <span class={`calendar-weekday${w === '일' ? ' sun' : w === '토' ? ' sat' : ''}`} role="columnheader">
            {w}
          </span>
        ))}
        {cells.map((cell) => {
          const day = cell.date.getDay();
          const classes = [
            'calendar-day',
            cell.inMonth ? '' : 'outside',
            sameDay(cell.date, today) ? 'today' : '',
            day === 0 ? 'sun' : day === 6 ? 'sat' : '',
          ];
          return (
            <span class={classes.filter(Boolean).join(' ')} role="gridcell" aria-current={sameDay(cell.date, today) ? 'date' : undefined}>
              {cell.date.getDate()}
            </span>
          );
        })}
      </div>
    </div>
  );
}

export const calendarWidget = defineWidget<CalendarSettings>({
  id: 'calendar',
  title: '달력',
  Icon: CalendarIcon,
  defaultVisible: true,
  readSettings: (raw) => ({ mondayFirst: readBoolean(raw, 'mondayFirst', false) }),
  View: CalendarView,
  SettingsView: ({ settings, setSettings }) => (
    <ToggleRow label="월요일부터 시작" checked={settings.mondayFirst} onChange={(mondayFirst) => setSettings({ mondayFirst })} />
  ),
});
