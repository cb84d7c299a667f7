import { ENGINES } from '../app/SearchBox';
import type { SettingsStore } from '../app/settingsStore';
import type { SearchEngine, SettingsDoc, ThemeChoice } from '../lib/settingsDoc';
import { Segmented } from '../ui/Segmented';
import { ToggleRow } from '../ui/Toggle';

const THEMES: { value: ThemeChoice; label: string }[] = [
  { value: 'system', label: '시스템' },
  { value: 'light', label: '밝게' },
  { value: 'dark', label: '어둡게' },
];

export function AppearanceTab({ doc, store }: { doc: SettingsDoc; store: SettingsStore }) {
  const set = (patch: Partial<SettingsDoc>) => store.update((d) => ({ ...d, ...patch }));
  return (
    <div class="tab-body">
      <div class="setting-row">
        <span class="setting-text">테마</span>
        <Segmented label="테마" value={doc.theme} options={THEMES} onChange={(theme) => set({ theme })} />
      </div>
      <label class="setting-row">
        <span class="setting-text">
          <span>이름</span>
          <small>인사말에 쓰입니다</small>
        </span>
        <input class="text-input" maxLength={40} value={doc.name} placeholder="이름" onInput={(e) => set({ name: e.currentTarget.value })} />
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
    </div>
  );
}
