import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { browsePath, readBrowse, upFrom, type BrowseEntry, type BrowseView } from '../../lib/browse';
import { CloseIcon, FolderIcon, UpIcon } from '../../ui/icons';
import { PathIcon } from '../../ui/PathIcon';

interface FolderBrowserProps {
  port: number | null;
  isPinned: (path: string) => boolean;
  onPick: (entry: BrowseEntry) => void;
  onClose: () => void;
}

/**
 * Walks the agent's drives and folders to find a program: folders open in
 * place, programs are picked. The top level holds the drives and the personal
 * folders.
 */
export function FolderBrowser({ port, isPinned, onPick, onClose }: FolderBrowserProps) {
  const { http } = useServices();
  const [view, setView] = useState<BrowseView | null>(null);
  const [failed, setFailed] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const latest = useRef(0);

  const open = useCallback(
    async (dir: string | null) => {
      const ticket = ++latest.current;
      const next = readBrowse(await http.get(browsePath(dir)));
      if (ticket !== latest.current) return;
      setFailed(next === null);
      if (next) setView(next);
    },
    [http],
  );

  useEffect(() => {
    // The counter itself, not its value: moving it on when the browser closes or the agent
    // changes drops the answer still on its way.
    const tickets = latest;
    void open(null);
    return () => void tickets.current++;
  }, [open, port]);

  // A new folder starts at its top, with the keyboard on its first entry that can be picked
  // (or on "up" when there is none), so the keys keep working inside the browser.
  useEffect(() => {
    if (list.current) list.current.scrollTop = 0;
    const target =
      root.current?.querySelector<HTMLButtonElement>('.browser-list button:not(:disabled)') ??
      root.current?.querySelector<HTMLButtonElement>('.browser-head button:not(:disabled)');
    target?.focus({ preventScroll: true });
  }, [view]);

  const up = view ? upFrom(view) : null;
  return (
    <div
      ref={root}
      class="browser"
      data-testid="folder-browser"
      role="group"
      aria-label="프로그램 찾아보기"
      onKeyDown={(e) => {
        if (e.key === 'Escape') {
          e.stopPropagation();
          onClose();
        } else if (e.key === 'Backspace' && up && !(e.target instanceof HTMLInputElement)) {
          e.preventDefault();
          void open(up.dir);
        }
      }}
    >
      <div class="browser-head">
        <button
          type="button"
          class="icon-button"
          aria-label="상위 폴더"
          disabled={!up}
          onClick={() => up && void open(up.dir)}
        >
          <UpIcon size={16} />
        </button>
        <span class="ellipsis small browser-cwd" data-testid="browser-cwd" title={view?.cwd ?? ''}>
          <bdi dir="ltr">{view?.cwd ?? '내 컴퓨터'}</bdi>
        </span>
        <button type="button" class="icon-button" aria-label="찾아보기 닫기" onClick={onClose}>
          <CloseIcon size={16} />
        </button>
      </div>
      {failed && <p class="error-text small">폴더를 열지 못했습니다.</p>}
      {view && view.entries.length === 0 && !failed && (
        <p class="muted small empty">이 폴더에는 하위 폴더나 프로그램이 없습니다.</p>
      )}
      {view && view.entries.length > 0 && (
        <ul class="browser-list" ref={list}>
          {view.entries.map((entry) => {
            const pinned = !entry.isDir && isPinned(entry.path);
            return (
              <li key={entry.path}>
                <button
                  type="button"
                  class="browser-entry"
                  data-kind={entry.isDir ? 'folder' : 'program'}
                  title={entry.path}
                  disabled={pinned}
                  onClick={() => (entry.isDir ? void open(entry.path) : onPick(entry))}
                >
                  {entry.isDir ? (
                    <span class="path-icon folder" aria-hidden="true">
                      <FolderIcon size={18} />
                    </span>
                  ) : (
                    <PathIcon path={entry.path} name={entry.name} kind="program" size={22} />
                  )}
                  <span class="ellipsis">{entry.name}</span>
                  {pinned && <span class="muted small nowrap">고정됨</span>}
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
