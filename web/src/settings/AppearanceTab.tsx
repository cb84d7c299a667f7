import type { WallpaperState } from '../app/background';
import { ENGINES } from '../app/SearchBox';
import type { SettingsStore } from '../app/settingsStore';
import type { Background, SearchEngine, SettingsDoc, ThemeChoice } from '../lib/settingsDoc';
import { Segmented } from '../ui/Segmented';
import { ToggleRow } from '../ui/Toggle';
import { PictureChooser } from './PictureChooser';
import { SettingsFile } from './SettingsFile';

const THEMES: { value: ThemeChoice; label: string }[] = [
  { value: 'system', label: '시스템' },
  { value: 'light', label: '밝게' },
  { value: 'dark', label: '어둡게' },
];

const BACKGROUNDS: { value: Background; label: string }[] = [
  { value: 'glow', label: '기본' },
  { value: 'dawn', label: '새벽' },
  { value: 'forest', label: '숲' },
  { value: 'plain', label: '단색' },
  { value: 'wallpaper', label: '바탕화면' },
  { value: 'picture', label: '내 사진' },
];

/** What the appearance tab says about a picture background while one is chosen. */
const PICTURE_NOTES: Partial<Record<Background, Partial<Record<WallpaperState, string>>>> = {
  wallpaper: {
    'no-agent': '에이전트에 연결되면 바탕화면 그림을 씁니다. 그때까지는 기본 배경입니다.',
    loading: '바탕화면 그림을 불러오는 중…',
    failed: '바탕화면 그림을 가져오지 못해 기본 배경을 씁니다.',
    shown: '글자가 잘 보이도록 그림을 흐리게 깔았습니다.',
  },
  picture: {
    'no-agent': '에이전트에 연결되면 내 사진을 씁니다. 그때까지는 기본 배경입니다.',
    loading: '사진을 불러오는 중…',
    failed: '아직 고른 사진이 없어 기본 배경을 씁니다.',
    shown: '글자가 잘 보이도록 사진을 흐리게 깔았습니다.',
  },
};

export function AppearanceTab({
  doc,
  store,
  wallpaper,
}: {
  doc: SettingsDoc;
  store: SettingsStore;
  wallpaper: WallpaperState;
}) {
  const set = (patch: Partial<SettingsDoc>) => store.update((d) => ({ ...d, ...patch }));
  const note = PICTURE_NOTES[doc.background]?.[wallpaper];
  return (
    <div class="tab-body">
      <div class="setting-row">
        <span class="setting-text">테마</span>
        <Segmented label="테마" value={doc.theme} options={THEMES} onChange={(theme) => set({ theme })} />
      </div>
      <div class="setting-row">
        <span class="setting-text">
          <span>배경</span>
          {note && <small data-testid="wallpaper-note">{note}</small>}
        </span>
        <Segmented
          label="배경"
          value={doc.background}
          options={BACKGROUNDS}
          onChange={(background) => set({ background })}
        />
      </div>
      {doc.background === 'picture' && <PictureChooser />}
      <label class="setting-row">
        <span class="setting-text">
          <span>이름</span>
          <small>인사말에 쓰입니다</small>
        </span>
        <input
          class="text-input"
          maxLength={40}
          value={doc.name}
          placeholder="이름"
          onInput={(e) => set({ name: e.currentTarget.value })}
        />
      </label>
      <ToggleRow label="24시간 시계" checked={doc.clock24h} onChange={(clock24h) => set({ clock24h })} />
      <div class="setting-row">
        <span class="setting-text">검색 엔진</span>
        <Segmented
          label="검색 엔진"
          value={doc.engine}
          options={(Object.keys(ENGINES) as SearchEngine[]).map((value) => ({ value, label: ENGINES[value].label }))}
          onChange={(engine) => set({ engine })}
        />
      </div>
      <SettingsFile doc={doc} store={store} />
    </div>
  );
}
