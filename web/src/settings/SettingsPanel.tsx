import { useEffect, useRef } from 'preact/hooks';
import type { WallpaperState } from '../app/background';
import { useObservable } from '../app/observable';
import { useServices } from '../app/services';
import { CloseIcon } from '../ui/icons';
import { AgentTab } from './AgentTab';
import { AppearanceTab } from './AppearanceTab';
import { WidgetsTab } from './WidgetsTab';
import '../ui/dialog.css';
import './SettingsPanel.css';

export type Tab = 'appearance' | 'widgets' | 'agent';

const TABS: { id: Tab; label: string }[] = [
  { id: 'appearance', label: '모양' },
  { id: 'widgets', label: '위젯' },
  { id: 'agent', label: '에이전트' },
];

/** A modal dialog: the browser traps focus in it and closes it on Escape. */
export function SettingsPanel({
  tab,
  wallpaper,
  onTab,
  onClose,
  onWelcome,
}: {
  tab: Tab;
  wallpaper: WallpaperState;
  onTab: (tab: Tab) => void;
  onClose: () => void;
  /** Closes the panel for the first visit's welcome. */
  onWelcome: () => void;
}) {
  const { settings } = useServices();
  const doc = useObservable(settings);
  const dialog = useRef<HTMLDialogElement>(null);

  // Focus goes back where it was when the panel opened (the gear, usually); a
  // panel opened from the address has no opener, so the gear takes it. It waits
  // until the modal dialog has left the page, which keeps the rest inert till then.
  useEffect(() => {
    const opener = document.activeElement;
    return () => {
      setTimeout(() => {
        const back =
          opener instanceof HTMLElement && opener !== document.body && opener.isConnected
            ? opener
            : document.querySelector<HTMLElement>('.settings-button');
        back?.focus();
      });
    };
  }, []);

  // Whenever the panel is asked for, the dialog is open, even if it was just
  // closed and its close event has not been delivered yet.
  useEffect(() => {
    const el = dialog.current;
    if (el && !el.open) {
      el.showModal();
      // Start keyboard users on the tab strip rather than on the close button.
      document.getElementById(`tab-${tab}`)?.focus();
    }
  });

  const onTabKey = (event: KeyboardEvent) => {
    const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
    if (!step) return;
    const next = TABS[(TABS.findIndex((t) => t.id === tab) + step + TABS.length) % TABS.length];
    onTab(next.id);
    document.getElementById(`tab-${next.id}`)?.focus();
  };

  return (
    <dialog
      ref={dialog}
      class="panel"
      aria-labelledby="panel-title"
      onCancel={(e) => {
        // Escape: close through our own state, so no late "close" event can
        // shut a panel that was reopened in the meantime.
        e.preventDefault();
        onClose();
      }}
      onClose={(e) => {
        // Only a close we did not ask for (the browser forcing it) gets here.
        if (e.currentTarget === dialog.current && !dialog.current.open) onClose();
      }}
      onClick={(e) => e.target === dialog.current && onClose()}
    >
      <div class="panel-inner">
        <header class="panel-head">
          <h2 id="panel-title">설정</h2>
          <button type="button" class="icon-button" aria-label="닫기" onClick={onClose}>
            <CloseIcon />
          </button>
        </header>
        <div class="tabs" role="tablist" aria-label="설정 항목" onKeyDown={onTabKey}>
          {TABS.map((t) => (
            <button
              type="button"
              role="tab"
              id={`tab-${t.id}`}
              aria-selected={t.id === tab}
              aria-controls={`tabpanel-${t.id}`}
              tabIndex={t.id === tab ? 0 : -1}
              onClick={() => onTab(t.id)}
            >
              {t.label}
            </button>
          ))}
        </div>
        <div role="tabpanel" id={`tabpanel-${tab}`} aria-labelledby={`tab-${tab}`} data-tab={tab}>
          {tab === 'appearance' && <AppearanceTab doc={doc} store={settings} wallpaper={wallpaper} />}
          {tab === 'widgets' && <WidgetsTab doc={doc} store={settings} onWelcome={onWelcome} />}
          {tab === 'agent' && <AgentTab />}
        </div>
      </div>
    </dialog>
  );
}
