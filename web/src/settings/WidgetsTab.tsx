import type { SettingsStore } from '../app/settingsStore';
import { moveWidget, type SettingsDoc, type WidgetEntry } from '../lib/settingsDoc';
import { DownIcon, UpIcon } from '../ui/icons';
import { Toggle } from '../ui/Toggle';
import { cardLine } from '../widgets/kinds';
import { widgetById } from '../widgets/registry';
import './WidgetsTab.css';

function WidgetRow({
  entry,
  index,
  count,
  store,
}: {
  entry: WidgetEntry;
  index: number;
  count: number;
  store: SettingsStore;
}) {
  const widget = widgetById(entry.id);
  if (!widget) return null;
  const replace = (change: (w: WidgetEntry) => WidgetEntry) =>
    store.update((d) => ({ ...d, widgets: d.widgets.map((w) => (w.id === entry.id ? change(w) : w)) }));
  const move = (step: -1 | 1) => store.update((d) => ({ ...d, widgets: moveWidget(d.widgets, entry.id, step) }));
  const Settings = widget.SettingsView;
  const shown = widget.readSettings(entry.settings);
  return (
    <li class="widget-row" data-widget-row={entry.id}>
      <div class="widget-row-head">
        <widget.Icon size={18} />
        <span class="widget-row-title">
          {widget.title}
          {cardLine(widget.id) && <small>{cardLine(widget.id)}</small>}
          {widget.needsLiveComputer && <small>Hubora 에이전트가 실행 중일 때 보임</small>}
        </span>
        <button
          type="button"
          class="icon-button"
          aria-label={`${widget.title} 위로`}
          disabled={index === 0}
          onClick={() => move(-1)}
        >
          <UpIcon size={16} />
        </button>
        <button
          type="button"
          class="icon-button"
          aria-label={`${widget.title} 아래로`}
          disabled={index === count - 1}
          onClick={() => move(1)}
        >
          <DownIcon size={16} />
        </button>
        <Toggle
          checked={entry.visible}
          label={`${widget.title} 표시`}
          onChange={(visible) => replace((w) => ({ ...w, visible }))}
        />
      </div>
      {Settings && (
        <details class="widget-settings">
          <summary>위젯 설정</summary>
          <Settings settings={shown} setSettings={(next) => store.setWidgetSettings(entry.id, shown, next)} />
        </details>
      )}
    </li>
  );
}

export function WidgetsTab({
  doc,
  store,
  onWelcome,
}: {
  doc: SettingsDoc;
  store: SettingsStore;
  onWelcome: () => void;
}) {
  return (
    <div class="tab-body">
      <p class="muted small">
        위젯을 켜고 끄거나 화살표로 순서를 바꿀 수 있습니다. 페이지에서 위젯 제목 옆의 손잡이를 끌어서 옮겨도 됩니다.
      </p>
      <div class="setting-row">
        <span class="setting-text">
          <span>처음 안내</span>
          <small>이름, 날씨 지역과 카드를 처음처럼 다시 고릅니다</small>
        </span>
        <button type="button" class="button" onClick={onWelcome}>
          다시 보기
        </button>
      </div>
      <ul class="widget-rows">
        {doc.widgets.map((entry, i) => (
          <WidgetRow key={entry.id} entry={entry} index={i} count={doc.widgets.length} store={store} />
        ))}
      </ul>
    </div>
  );
}
