import { useState } from 'preact/hooks';
import { Segmented } from '../ui/Segmented';

type Browser = 'chrome' | 'edge' | 'whale';

/** Each browser's own words for its extension and start-up settings, and where they are. */
const BROWSERS: Record<Browser, { label: string; extensions: string; settings: string; startup: string }> = {
  chrome: {
    label: 'Chrome',
    extensions: 'chrome://extensions',
    settings: 'chrome://settings/onStartup',
    startup: '시작 그룹에서 “특정 페이지 또는 페이지 모음 열기”를 고르고 “새 페이지 추가”',
  },
  edge: {
    label: 'Edge',
    extensions: 'edge://extensions',
    settings: 'edge://settings/startHomeNTP',
    startup: '“Microsoft Edge가 시작될 때”에서 “다음 페이지 열기”를 고르고 “새 페이지 추가”',
  },
  whale: {
    label: 'Whale',
    extensions: 'whale://extensions',
    settings: 'whale://settings/onStartup',
    startup: '시작 그룹에서 “특정 페이지 또는 페이지 모음 열기”를 고르고 “새 페이지 추가”',
  },
};

const OPTIONS = (Object.keys(BROWSERS) as Browser[]).map((value) => ({ value, label: BROWSERS[value].label }));

/**
 * How to make this page the browser's new tab (the extension: a browser's own settings cannot
 * send new tabs to an address) or the page it opens on start, one browser at a time.
 */
export function StartPageGuide({ address }: { address: string }) {
  const [browser, setBrowser] = useState<Browser>('chrome');
  const b = BROWSERS[browser];
  return (
    <section class="start-page-guide" aria-labelledby="start-page-title" data-testid="start-page-guide">
      <h3 id="start-page-title" class="setting-heading">
        시작 페이지로 설정
      </h3>
      <Segmented label="브라우저" value={browser} options={OPTIONS} onChange={setBrowser} />
      <p class="small">새 탭마다 이 페이지를 열려면 “Hubora 새 탭” 확장 프로그램을 씁니다.</p>
      <ol class="small guide-steps">
        <li>받은 hubora-newtab 압축 파일을 풉니다.</li>
        <li>
          주소창에 <code>{b.extensions}</code>를 열고 “개발자 모드”를 켭니다.
        </li>
        <li>“압축해제된 확장 프로그램 로드”로 푼 폴더를 고릅니다.</li>
      </ol>
      <p class="small">브라우저를 켤 때만 이 페이지가 열리면 되면 브라우저 설정으로 충분합니다.</p>
      <ol class="small guide-steps">
        <li>
          주소창에 <code>{b.settings}</code>를 엽니다.
        </li>
        <li>
          {b.startup}에 <code>{address}</code>를 넣습니다.
        </li>
      </ol>
    </section>
  );
}
