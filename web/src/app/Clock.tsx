import { useEffect, useState } from 'preact/hooks';

function greeting(hour: number): string {
  if (hour < 5) return '고요한 밤이에요';
  if (hour < 12) return '좋은 아침이에요';
  if (hour < 18) return '좋은 오후예요';
  return '편안한 저녁 보내세요';
}

let dateFormat: Intl.DateTimeFormat | null = null;

/**
 * The date line, "2026년 12월 16일 수요일". Its formatter is made on first use, not while the
 * bundle is evaluated: the first locale-aware call in a new tab loads the browser's locale
 * data, tens of milliseconds on a slow machine, and the page gives that a task of its own.
 */
export function dateText(now: Date): string {
  dateFormat ??= new Intl.DateTimeFormat('ko-KR', { year: 'numeric', month: 'long', day: 'numeric', weekday: 'long' });
  return dateFormat.format(now);
}

/** Ticks on the second boundary so the minute changes exactly when it should. */
function useNow(): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setTimeout(() => setNow(new Date()), 1000 - (now.getTime() % 1000) + 5);
    return () => clearTimeout(timer);
  }, [now]);
  return now;
}

export function Clock({ name, clock24h }: { name: string; clock24h: boolean }) {
  const now = useNow();
  const hours = now.getHours();
  const minutes = String(now.getMinutes()).padStart(2, '0');
  const shownHours = clock24h ? String(hours).padStart(2, '0') : String(hours % 12 || 12);
  return (
    <div class="clock">
      <h1 class="greeting">
        {greeting(hours)}
        {name && <>, {name}님</>}
      </h1>
      <time class="time" dateTime={now.toISOString()}>
        {!clock24h && <span class="ampm">{hours < 12 ? '오전' : '오후'}</span>}
        {shownHours}
        <span class="colon">:</span>
        {minutes}
      </time>
      <p class="date">{dateText(now)}</p>
    </div>
  );
}
