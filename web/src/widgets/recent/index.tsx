import { useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { LaunchNotice, useLaunch } from '../../app/useLaunch';
import { useAgentPort, usePoll } from '../../app/usePoll';
import { formatBytes, timeAgo } from '../../lib/format';
import { readRecent, RECENT_PATH, type RecentFile } from '../../lib/recent';
import { ClockIcon } from '../../ui/icons';
import { PathIcon } from '../../ui/PathIcon';
import { defineWidget, type WidgetProps } from '../types';

type RecentSettings = Record<string, never>;

const REFRESH_MS = 30000;

function RecentView(_: WidgetProps<RecentSettings>) {
  const { http } = useServices();
  const port = useAgentPort();
  const [files, setFiles] = useState<RecentFile[] | null | 'none'>(null);
  const [now, setNow] = useState(Date.now());
  const { launch, notice } = useLaunch('열었습니다');
  usePoll(
    async () => {
      if (port === null) return;
      const list = readRecent(await http.get(RECENT_PATH));
      setNow(Date.now());
      setFiles((current) => list ?? (Array.isArray(current) ? current : 'none'));
    },
    REFRESH_MS,
    [http, port],
  );

  if (files === null) return <p class="muted empty">불러오는 중…</p>;
  if (files === 'none') return <p class="muted empty">최근 파일을 불러오지 못했습니다.</p>;
  if (files.length === 0) return <p class="muted empty">다운로드, 바탕화면, 문서, 사진 폴더에 파일이 없습니다.</p>;
  return (
    <div class="recent" data-testid="recent-widget">
      <ul class="plain-list">
        {files.map((file) => (
          <li key={file.path}>
            <button type="button" class="recent-item" title={`${file.path}${file.size === null ? '' : ` · ${formatBytes(file.size)}`}`} onClick={() => void launch(file.path, file.name)}>
              <PathIcon port={port} path={file.path} name={file.name} kind="file" size={28} />
              <span class="recent-text">
                <span class="ellipsis recent-name">{file.name}</span>
                <span class="muted small ellipsis recent-meta">{[file.dir, timeAgo(file.mtime, now)].filter(Boolean).join(' · ')}</span>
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
  defaultVisible: true,
  needsLiveComputer: true,
  readSettings: () => ({}),
  View: RecentView,
});
