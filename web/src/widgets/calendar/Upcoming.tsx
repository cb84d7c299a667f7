import { useEffect, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentPort } from '../../app/usePoll';
import { icsPath, readIcs, upcoming, type CalEvent } from '../../lib/ics';
import { RefreshIcon } from '../../ui/icons';

const MAX_EVENTS = 8;

export interface CalendarFeed {
  events: CalEvent[];
  error: string;
  loading: boolean;
  refresh: () => void;
}

/**
 * The subscribed calendar's events: read when the page opens (and each new
 * day), and again on demand; asking on demand passes fresh=1 so the agent goes
 * past its ten-minute cache.
 */
export function useCalendarFeed(url: string, today: Date): CalendarFeed {
  const { http } = useServices();
  const port = useAgentPort();
  const [events, setEvents] = useState<CalEvent[]>([]);
  const [error, setError] = useState('');
  const [loading, setLoading] = useState(false);
  const [fresh, setFresh] = useState(0);
  const day = today.toDateString();
  useEffect(() => {
    if (!url || port === null) {
      setEvents([]);
      return;
    }
    let alive = true;
    setLoading(true);
    void http.get(icsPath(url, fresh > 0)).then((answer) => {
      if (!alive) return;
      const outcome = readIcs(answer);
      setLoading(false);
      if (outcome.kind === 'ok') {
        setEvents(outcome.events);
        setError('');
      } else setError(outcome.message);
    });
    return () => {
      alive = false;
    };
  }, [http, port, url, day, fresh]);
  return { events, error, loading, refresh: () => setFresh((n) => n + 1) };
}

export function Upcoming({ feed, today }: { feed: CalendarFeed; today: Date }) {
  const groups = upcoming(feed.events, today, MAX_EVENTS);
  return (
    <section class="upcoming" aria-label="다가오는 일정" data-testid="upcoming" aria-busy={feed.loading}>
      <div class="widget-toolbar upcoming-head">
        <span class="sys-label">다가오는 일정</span>
        <button type="button" class="icon-button" aria-label="일정 새로 고침" disabled={feed.loading} onClick={feed.refresh}>
          <RefreshIcon size={15} />
        </button>
      </div>
      {feed.error && (
        <p class="error-text small" role="alert" data-testid="upcoming-error">
          {feed.error}
        </p>
      )}
      {!feed.error && groups.length === 0 && <p class="muted small">{feed.loading ? '불러오는 중…' : '다가오는 일정이 없습니다.'}</p>}
      <ol class="plain-list upcoming-days">
        {groups.map((group) => (
          <li>
            <span class="upcoming-day">{group.label}</span>
            <ul class="plain-list">
              {group.events.map((e) => (
                <li class="upcoming-event">
                  <span class={`upcoming-time${e.time ? '' : ' allday'}`}>{e.time ?? '종일'}</span>
                  <span class="ellipsis" title={e.title}>
                    {e.title}
                  </span>
                </li>
              ))}
            </ul>
          </li>
        ))}
      </ol>
    </section>
  );
}
