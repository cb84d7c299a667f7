import { useState } from 'preact/hooks';
import { useAgentData } from '../../app/useAgentData';
import { useAgentPort, usePoll } from '../../app/usePoll';
import { outcomeOf } from '../../lib/failure';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { useServices } from '../../app/services';
import { readApps } from '../../lib/apps';
import {
  displayName,
  displayNames,
  formatDuration,
  isEmptyUsage,
  readUsage,
  weekdayOf,
  type UsageReport,
} from '../../lib/usage';
import { HourglassIcon } from '../../ui/icons';
import { defineWidget } from '../types';
import './usage.css';

/** The tracker counts in 5-second steps; once a minute is plenty for a page. */
const REFRESH_MS = 60000;
const SHOWN_APPS = 5;
/** Programs come and go rarely; the agent itself keeps its catalog for a minute. */
const NAMES_REFRESH_MS = 30 * 60 * 1000;

type UsageSettings = Record<string, never>;

function TodayApps({ report, names }: { report: UsageReport; names: ReadonlyMap<string, string> }) {
  const apps = report.today.apps.slice(0, SHOWN_APPS);
  const top = apps[0]?.secs ?? 0;
  if (apps.length === 0) return <p class="muted small">오늘은 아직 기록이 없습니다.</p>;
  return (
    <ol class="usage-apps" aria-label="오늘 많이 쓴 프로그램">
      {apps.map((app) => (
        <li>
          <div class="usage-app-head">
            <span class="ellipsis" title={app.name}>
              {displayName(app.name, names)}
            </span>
            <span class="muted nowrap">{formatDuration(app.secs)}</span>
          </div>
          <div class="usage-bar" aria-hidden="true">
            <div class="usage-bar-fill" style={{ width: `${top > 0 ? Math.max(2, (app.secs / top) * 100) : 0}%` }} />
          </div>
        </li>
      ))}
    </ol>
  );
}

function Week({ report }: { report: UsageReport }) {
  const most = Math.max(1, ...report.week.map((d) => d.total));
  const last = report.week.length - 1;
  return (
    <figure class="usage-week">
      <figcaption class="sys-label">최근 7일</figcaption>
      <ol class="usage-week-bars">
        {report.week.map((day, i) => (
          <li
            class={i === last ? 'today' : ''}
            title={`${day.date} · ${formatDuration(day.total)}`}
            aria-label={`${day.date} ${formatDuration(day.total)}`}
          >
            <span class="usage-col">
              <span
                class="usage-col-fill"
                style={{ height: `${day.total > 0 ? Math.max(4, (day.total / most) * 100) : 0}%` }}
              />
            </span>
            <span class="usage-day" aria-hidden="true">
              {i === last ? '오늘' : weekdayOf(day.date)}
            </span>
          </li>
        ))}
      </ol>
    </figure>
  );
}

function UsageView() {
  const { http, shared } = useServices();
  const port = useAgentPort();
  const usage = useAgentData('usage', async () => outcomeOf(await http.get('/v1/usage'), readUsage), REFRESH_MS);
  const report = usage.data;
  const [names, setNames] = useState<ReadonlyMap<string, string>>(new Map());
  // The catalog knows the names people recognise; the record keeps process names.
  usePoll(
    async () => {
      if (port === null) return;
      const apps = readApps(await shared('/v1/apps'));
      if (apps) setNames(displayNames(apps));
    },
    NAMES_REFRESH_MS,
    [shared, port],
  );
  if (report === null) return <LoadPlaceholder state={usage} what="사용 시간" />;
  if (isEmptyUsage(report)) {
    return (
      <div class="usage" data-testid="usage-widget" data-state="empty">
        <p class="empty-state">
          <strong>아직 모은 기록이 없습니다</strong>
          <span class="muted small">
            에이전트가 켜져 있는 동안 화면 앞에 있는 프로그램의 사용 시간을 5초 단위로 모읍니다.
          </span>
        </p>
      </div>
    );
  }
  return (
    <div class="usage" data-testid="usage-widget" data-state="filled">
      <StaleNote state={usage} />
      <div class="usage-summary">
        <div>
          <span class="sys-label">오늘</span>
          <div class="sys-value" data-testid="usage-today">
            {formatDuration(report.today.total)}
          </div>
        </div>
        <div class="usage-yesterday" data-testid="usage-yesterday">
          <span class="sys-label">어제</span>
          <div>
            <strong>{formatDuration(report.yesterday.total)}</strong>
            {report.yesterday.topApp && (
              <span class="muted small">
                {' · 주로 '}
                <span class="top-app" title={report.yesterday.topApp}>
                  {displayName(report.yesterday.topApp, names)}
                </span>
              </span>
            )}
          </div>
        </div>
      </div>
      <TodayApps report={report} names={names} />
      <Week report={report} />
    </div>
  );
}

export const usageWidget = defineWidget<UsageSettings>({
  id: 'usage',
  title: '사용 시간',
  Icon: HourglassIcon,
  defaultVisible: false,
  readSettings: () => ({}),
  View: UsageView,
});
