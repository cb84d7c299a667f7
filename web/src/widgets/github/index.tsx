import { useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentData } from '../../app/useAgentData';
import { outcomeOf } from '../../lib/failure';
import {
  contribPath,
  isGithubUser,
  monthLabels,
  readContributions,
  weekColumns,
  type Contributions,
} from '../../lib/contrib';
import { GridIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { defineWidget, type WidgetProps } from '../types';
import './github.css';

interface GithubSettings {
  user: string;
}

const REFRESH_MS = 60 * 60 * 1000;

function Graph({ data }: { data: Contributions }) {
  const columns = weekColumns(data.days);
  const months = monthLabels(columns);
  return (
    // Keyboard users can scroll the year sideways too.
    <div class="contrib-scroll" tabIndex={0} role="region" aria-label="기여 그래프">
      <div
        class="contrib"
        role="img"
        aria-label={`지난 1년 기여 ${data.total || '0'}회`}
        style={{ '--weeks': columns.length }}
      >
        {months.map((m, i) => (
          <span class="contrib-month" style={{ gridColumn: i + 1 }}>
            {m}
          </span>
        ))}
        {columns.map((column, x) =>
          column.map((day, y) =>
            day ? (
              <span
                class={`contrib-cell l${day.level}`}
                style={{ gridColumn: x + 1, gridRow: y + 2 }}
                title={`${day.date} · 단계 ${day.level}`}
                data-date={day.date}
              />
            ) : null,
          ),
        )}
      </div>
    </div>
  );
}

function GithubView({ settings }: WidgetProps<GithubSettings>) {
  const { http } = useServices();
  const graph = useAgentData(
    `github:${settings.user}`,
    async () => outcomeOf(await http.get(contribPath(settings.user)), readContributions),
    REFRESH_MS,
    settings.user !== '',
  );
  if (!settings.user) return <p class="muted empty">위젯 설정에서 GitHub 사용자 이름을 입력하세요.</p>;
  const data = graph.data;
  if (!data) return <LoadPlaceholder state={graph} what="기여 그래프" />;
  if (data.days.length === 0) return <p class="muted empty">{settings.user}의 기여 기록이 없습니다.</p>;
  const legend = [0, 1, 2, 3, 4].map((l) => <span class={`contrib-cell l${l}`} />);
  return (
    <div class="github" data-testid="github">
      <StaleNote state={graph} />
      <p class="contrib-total">
        <a href={`https://github.com/${settings.user}`} target="_blank" rel="noopener noreferrer">
          {settings.user}
        </a>
        <span class="muted"> · 지난 1년 </span>
        <strong data-testid="contrib-total">{data.total || '0'}</strong>
        <span class="muted">회 기여</span>
      </p>
      <Graph data={data} />
      <div class="contrib-legend muted small" aria-hidden="true">
        적음 {legend} 많음
      </div>
    </div>
  );
}

function GithubSettingsView({ settings, setSettings }: WidgetProps<GithubSettings>) {
  const [user, setUser] = useState(settings.user);
  const valid = user.trim() === '' || isGithubUser(user.trim());
  return (
    <form
      class="setting-row"
      onSubmit={(e) => {
        e.preventDefault();
        if (valid) setSettings({ user: user.trim() });
      }}
    >
      <span class="setting-text">
        <span>GitHub 사용자 이름</span>
        {!valid && <small class="error-text">영문, 숫자, - 만 쓸 수 있습니다</small>}
      </span>
      <span class="secret-edit">
        <input
          class="text-input"
          aria-label="GitHub 사용자 이름"
          value={user}
          onInput={(e) => setUser(e.currentTarget.value)}
        />
        <button type="submit" class="button" disabled={!valid || user.trim() === settings.user}>
          저장
        </button>
      </span>
    </form>
  );
}

export const githubWidget = defineWidget<GithubSettings>({
  id: 'github',
  title: 'GitHub 기여',
  Icon: GridIcon,
  defaultVisible: false,
  wide: true,
  readSettings: (raw) => ({ user: typeof raw.user === 'string' && isGithubUser(raw.user) ? raw.user : '' }),
  View: GithubView,
  SettingsView: GithubSettingsView,
});
