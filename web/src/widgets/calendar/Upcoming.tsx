import { useServices } from '../../app/services';
import { useAgentData, type AgentData } from '../../app/useAgentData';
import type { Outcome } from '../../lib/failure';
import { icsPath, readIcs, upcoming, type CalEvent } from '../../lib/ics';
import { RefreshIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';

const MAX_EVENTS = 8;
/** The agent keeps a calendar for ten minutes; an open page looks again every hour. */
const REFRESH_MS = 60 * 60 * 1000;

export type CalendarFeed = AgentData<CalEvent[]>;

/**
 * The subscribed calendar's events: read when the page opens and every hour,
 * and again on demand; asking on demand passes fresh=1 so the agent goes past
 * its ten-minute cache. The events stay while the agent is away.
 */
export function useCalendarFeed(url: string): CalendarFeed {
  const { http } = useServices();
  return useAgentData(
    `calendar:${url}`,
    async (byUser): Promise<Outcome<CalEvent[]>> => {
      const outcome = readIcs(await http.get(icsPath(url, byUser)));
      return outcome.kind === 'ok' ? { ok: true, data: outcome.events } : { ok: false, reason: outcome.message };
    },
    REFRESH_MS,
    url !== '',
  );
}

export function Upcoming({ feed, today }: { feed: CalendarFeed; today: Date }) {
  const groups = upcoming(feed.data ?? [], today, MAX_EVENTS);
  return (
    <section class="upcoming" aria-label="다가오는 일정" data-testid="upcoming" aria-busy={feed.loading}>
      <div class="widget-toolbar upcoming-head">
        <span class="sys-label">다가오는 일정</span>
        <button
          type="button"
          class="icon-button"
          aria-label="일정 새로 고침"
          disabled={feed.loading || feed.away}
          onClick={feed.retry}
        >
          <RefreshIcon size={15} />
        </button>
      </div>
      {feed.data ? <StaleNote state={feed} /> : <LoadPlaceholder state={feed} what="일정" />}
      {feed.data && groups.length === 0 && <p class="muted small">다가오는 일정이 없습니다.</p>}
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
