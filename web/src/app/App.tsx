import { useEffect, useState } from 'preact/hooks';
import { clearFragment, tabForFragment } from '../lib/fragment';
import { SettingsPanel, type Tab } from '../settings/SettingsPanel';
import { GearIcon } from '../ui/icons';
import { Clock } from './Clock';
import { useObservable } from './observable';
import { SearchBox } from './SearchBox';
import { useServices } from './services';
import { useBackground } from './background';
import { useTheme } from './theme';
import { Hint } from './welcome/Hint';
import { useWelcomeDue } from './welcome/useWelcomeDue';
import { applyWelcome, Welcome } from './welcome/Welcome';
import { WidgetGrid } from './WidgetGrid';
import './App.css';

/** The tray menu opens the page on #settings or #agent; the fragment is consumed. */
function useFragmentTab(open: (tab: Tab) => void) {
  useEffect(() => {
    const take = () => {
      const tab = tabForFragment(location.hash);
      if (!tab) return;
      open(tab);
      clearFragment(location, history);
    };
    take();
    window.addEventListener('hashchange', take);
    return () => window.removeEventListener('hashchange', take);
  }, [open]);
}

export function App() {
  const { settings } = useServices();
  const doc = useObservable(settings);
  const [panel, setPanel] = useState<Tab | null>(null);
  useTheme(doc.theme);
  const wallpaper = useBackground(doc.background);
  useFragmentTab(setPanel);
  const welcomeDue = useWelcomeDue(doc);
  const [welcomeAsked, setWelcomeAsked] = useState(false);

  return (
    <div class="page">
      {/* The first stops of the keyboard: straight to the search, or past it to the cards. */}
      <nav class="skip-links" aria-label="건너뛰기">
        <a class="skip-link" href="#web-search">
          검색으로 건너뛰기
        </a>
        <a class="skip-link" href="#widgets">
          위젯으로 건너뛰기
        </a>
      </nav>
      <header class="top">
        <Clock name={doc.name} clock24h={doc.clock24h} />
        <button
          type="button"
          class="icon-button settings-button"
          aria-label="설정 열기"
          onClick={() => setPanel('appearance')}
        >
          <GearIcon size={20} />
        </button>
      </header>
      <SearchBox engine={doc.engine} />
      <Hint id="move">
        카드는 제목 옆의 손잡이를 끌어 옮길 수 있습니다. 키보드로는 손잡이에서 스페이스 키를 누르고 화살표 키로
        옮깁니다.
      </Hint>
      <WidgetGrid widgets={doc.widgets} />
      {panel && (
        <SettingsPanel
          tab={panel}
          wallpaper={wallpaper}
          onTab={setPanel}
          onClose={() => setPanel(null)}
          onWelcome={() => {
            setPanel(null);
            setWelcomeAsked(true);
          }}
        />
      )}
      {(welcomeDue || welcomeAsked) && !panel && (
        <Welcome
          doc={doc}
          onDone={(choices) => {
            setWelcomeAsked(false);
            settings.update((d) => (choices ? applyWelcome(d, choices) : { ...d, welcomed: true }));
          }}
        />
      )}
    </div>
  );
}
