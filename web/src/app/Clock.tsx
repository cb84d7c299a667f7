import { useEffect, useState } from 'preact/hooks';
import { formatDate, twelveHour, twoDigits } from '../lib/format';
import './Clock.css';

function greeting(hour: number): string {
  if (hour < 5) return '고요한 밤이에요';
  if (hour < 12) return '좋은 아침이에요';
  if (hour < 18) return '좋은 오후예요';
  return '편안한 저녁 보내세요';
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
  const minutes = twoDigits(now.getMinutes());
  const [half, hourOnTwelve] = twelveHour(hours);
  const shownHours = clock24h ? twoDigits(hours) : String(hourOnTwelve);
  return (
    <div class="clock">
      <h1 class="greeting">
        {greeting(hours)}
        {name && <>, {name}님</>}
      </h1>
      <time class="time" dateTime={now.toISOString()}>
        {!clock24h && <span class="ampm">{half}</span>}
        {shownHours}
        <span class="colon">:</span>
        {minutes}
      </time>
      <p class="date">{formatDate(now)}</p>
    </div>
  );
}
