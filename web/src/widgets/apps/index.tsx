import { useMemo, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { LaunchNotice, useLaunch } from '../../app/useLaunch';
import { useAgentData } from '../../app/useAgentData';
import { readApps, searchApps, type AppEntry } from '../../lib/apps';
import { outcomeOf } from '../../lib/failure';
import { AppsIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { PathIcon } from '../../ui/PathIcon';
import { defineWidget } from '../types';
import './apps.css';

type AppsSettings = Record<string, never>;

/** The agent rebuilds its catalog at most once a minute; a program installed meanwhile shows up within five. */
const REFRESH_MS = 5 * 60 * 1000;
const SHOWN = 30;
const optionId = (i: number) => `apps-option-${i}`;

function AppList({ apps }: { apps: AppEntry[] }) {
  const [text, setText] = useState('');
  const [active, setActive] = useState(0);
  const matches = useMemo(() => searchApps(apps, text, SHOWN), [apps, text]);
  const { launch, notice } = useLaunch('실행했습니다');

  const type = (value: string) => {
    setText(value);
    setActive(0);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (matches.length === 0) return;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const next = (active + step + matches.length) % matches.length;
      setActive(next);
      // Only keys move the list: scrolling on every render would pull the page to the card.
      requestAnimationFrame(() => document.getElementById(optionId(next))?.scrollIntoView({ block: 'nearest' }));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const app = matches[active];
      if (app) void launch(app.path, app.name);
    } else if (event.key === 'Escape' && text !== '') {
      event.preventDefault();
      type('');
    }
  };

  return (
    <div class="apps" data-testid="apps-widget">
      <input
        class="text-input apps-search"
        type="search"
        role="combobox"
        list={undefined}
        autocomplete="off"
        aria-expanded={matches.length > 0}
        aria-controls="apps-list"
        aria-autocomplete="list"
        aria-activedescendant={matches.length > 0 ? optionId(active) : undefined}
        aria-label="프로그램 검색"
        placeholder={`프로그램 ${apps.length}개에서 검색`}
        value={text}
        onInput={(e) => type(e.currentTarget.value)}
        onKeyDown={onKeyDown}
      />
      {matches.length > 0 ? (
        <ul id="apps-list" class="apps-list" role="listbox" aria-label="프로그램">
          {matches.map((app, i) => (
            <li
              key={app.path}
              id={optionId(i)}
              role="option"
              aria-selected={i === active}
              class={i === active ? 'active' : ''}
              title={app.path}
              onMouseMove={() => i !== active && setActive(i)}
              onClick={() => void launch(app.path, app.name)}
            >
              <PathIcon path={app.path} name={app.name} kind="program" size={24} />
              <span class="ellipsis">{app.name}</span>
            </li>
          ))}
        </ul>
      ) : (
        <p class="muted small empty">
          {apps.length === 0 ? '설치된 프로그램을 찾지 못했습니다.' : '일치하는 프로그램이 없습니다.'}
        </p>
      )}
      <LaunchNotice notice={notice} />
    </div>
  );
}

function AppsView() {
  const { shared } = useServices();
  const apps = useAgentData(
    'apps',
    async (byUser) => outcomeOf(await shared('/v1/apps', byUser), readApps),
    REFRESH_MS,
  );
  if (apps.data === null) return <LoadPlaceholder state={apps} what="프로그램 목록" />;
  return (
    <>
      <StaleNote state={apps} />
      <AppList apps={apps.data} />
    </>
  );
}

export const appsWidget = defineWidget<AppsSettings>({
  id: 'apps',
  title: '프로그램',
  Icon: AppsIcon,
  defaultVisible: false,
  needsLiveComputer: true,
  readSettings: () => ({}),
  View: AppsView,
});
