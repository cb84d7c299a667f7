import { useServices } from '../../app/services';
import { LaunchNotice, useLaunch } from '../../app/useLaunch';
import { useAgentData } from '../../app/useAgentData';
import { outcomeOf } from '../../lib/failure';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { formatBytes, timeAgo } from '../../lib/format';
import { readRecent, RECENT_PATH } from '../../lib/recent';
import { ClockIcon } from '../../ui/icons';
import { PathIcon } from '../../ui/PathIcon';
import { defineWidget } from '../types';
import { useRovingFocus } from '../../ui/rovingFocus';
import './recent.css';

type RecentSettings = Record<string, never>;

const REFRESH_MS = 30000;

function RecentView() {
  const list = useRovingFocus<HTMLUListElement>(':scope > li');
  const { http } = useServices();
  const recent = useAgentData('recent', async () => outcomeOf(await http.get(RECENT_PATH), readRecent), REFRESH_MS);
  const { launch, notice } = useLaunch('열었습니다');
  const files = recent.data;
  const now = recent.at?.getTime() ?? Date.now();

  if (files === null) return <LoadPlaceholder state={recent} what="최근 파일" />;
  if (files.length === 0) return <p class="muted empty">다운로드, 바탕화면, 문서, 사진 폴더에 파일이 없습니다.</p>;
  return (
    <div class="recent" data-testid="recent-widget">
      <StaleNote state={recent} />
      <ul {...list} class="plain-list">
        {files.map((file) => (
          <li key={file.path}>
            <button
              type="button"
              class="recent-item"
              title={`${file.path}${file.size === null ? '' : ` · ${formatBytes(file.size)}`}`}
              onClick={() => void launch(file.path, file.name)}
            >
              <PathIcon path={file.path} name={file.name} kind="file" size={28} />
              <span class="recent-text">
                <span class="ellipsis recent-name">{file.name}</span>
                <span class="muted small ellipsis recent-meta">
                  {[file.dir, timeAgo(file.mtime, now)].filter(Boolean).join(' · ')}
                </span>
              </span>
            </button>
          </li>
        ))}
      </ul>
      <LaunchNotice notice={notice} />
    </div>
  );
}

export const recentWidget = defineWidget<RecentSettings>({
  id: 'recent',
  title: '최근 파일',
  Icon: ClockIcon,
  defaultVisible: false,
  needsLiveComputer: true,
  readSettings: () => ({}),
  View: RecentView,
});
