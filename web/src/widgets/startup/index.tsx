import { useEffect, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentData } from '../../app/useAgentData';
import { readOk } from '../../lib/control';
import { outcomeOf } from '../../lib/failure';
import {
  needsAdmin,
  readStartup,
  sameEntry,
  toggleMessage,
  toggleStartupPath,
  withEnabled,
  type StartupEntry,
} from '../../lib/startup';
import { RefreshIcon, RocketIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { Toggle } from '../../ui/Toggle';
import { defineWidget } from '../types';
import { useRovingFocus } from '../../ui/rovingFocus';
import './startup.css';

type StartupSettings = Record<string, never>;

/** The list changes only when programs are installed; the refresh button asks at once. */
const REFRESH_MS = 5 * 60 * 1000;

interface Switched {
  entry: StartupEntry;
  on: boolean;
}

function EntryRow(props: { entry: StartupEntry; pending: boolean; onToggle: (on: boolean) => void }) {
  const { entry } = props;
  const label = entry.name || entry.command;
  return (
    <li class="startup-entry" data-source={entry.source} data-enabled={String(entry.enabled)}>
      <div class="startup-text">
        <span class="startup-name ellipsis" title={label}>
          {label}
        </span>
        <span class="startup-meta small muted">
          <span class="startup-location">{entry.location}</span>
          {needsAdmin(entry) && <span class="admin-badge">관리자 권한 필요</span>}
        </span>
        <span class="startup-command small muted ellipsis" title={entry.command}>
          {entry.command}
        </span>
      </div>
      <Toggle checked={entry.enabled} label={`${label} 자동 시작`} disabled={props.pending} onChange={props.onToggle} />
    </li>
  );
}

function StartupView() {
  const rows = useRovingFocus<HTMLUListElement>(':scope > li');
  const { http } = useServices();
  const list = useAgentData('startup', async () => outcomeOf(await http.get('/v1/startup'), readStartup), REFRESH_MS);
  // Switches moved since the list was read; a fresh list already holds them.
  const [switched, setSwitched] = useState<Switched[]>([]);
  useEffect(() => setSwitched([]), [list.at]);
  const [pending, setPending] = useState<StartupEntry | null>(null);
  const [problem, setProblem] = useState('');

  const toggle = async (entry: StartupEntry, on: boolean) => {
    setProblem('');
    setPending(entry);
    const ok = readOk(await http.post(toggleStartupPath(entry, on)));
    setPending(null);
    if (ok) setSwitched((done) => [...done, { entry, on }]);
    else setProblem(toggleMessage(entry, ok));
  };

  if (list.data === null) return <LoadPlaceholder state={list} what="시작 프로그램 목록" />;
  const entries = switched.reduce((shown, s) => withEnabled(shown, s.entry, s.on), list.data);
  return (
    <div class="startup" data-testid="startup-widget">
      <div class="widget-toolbar">
        <span class="sys-label">로그인할 때 실행 · {entries.length}개</span>
        <button type="button" class="icon-button" aria-label="목록 새로 고침" title="새로 고침" onClick={list.retry}>
          <RefreshIcon size={16} />
        </button>
      </div>
      <StaleNote state={list} />
      {entries.length === 0 ? (
        <p class="muted empty">로그인할 때 실행되는 프로그램이 없습니다.</p>
      ) : (
        <ul {...rows} class="startup-list">
          {entries.map((entry) => (
            <EntryRow
              key={`${entry.source}\n${entry.name}`}
              entry={entry}
              pending={pending !== null && sameEntry(pending, entry)}
              onToggle={(on) => void toggle(entry, on)}
            />
          ))}
        </ul>
      )}
      <p class="status-line small error-text" role="alert" data-testid="startup-problem">
        {problem}
      </p>
    </div>
  );
}

export const startupWidget = defineWidget<StartupSettings>({
  id: 'startup',
  title: '시작 프로그램',
  Icon: RocketIcon,
  defaultVisible: false,
  needsLiveComputer: true,
  readSettings: () => ({}),
  View: StartupView,
});
