import { useObservable } from './observable';
import { useServices } from './services';
import { isLiveComputer } from '../lib/statsLink';
import type { WidgetEntry } from '../lib/settingsDoc';
import { widgetById } from '../widgets/registry';

function WidgetCard({ entry }: { entry: WidgetEntry }) {
  const { settings: store, stats } = useServices();
  const { state } = useObservable(stats);
  const widget = widgetById(entry.id);
  if (!widget) return null;
  const settings = widget.readSettings(entry.settings);
  const setSettings = (next: unknown) => store.setWidgetSettings(entry.id, settings, next);
  const available = !widget.needsLiveComputer || isLiveComputer(state.source);
  return (
    <section class={`card${widget.wide ? ' wide' : ''}`} aria-labelledby={`w-${widget.id}`} data-widget={widget.id}>
      <h2 class="card-title" id={`w-${widget.id}`}>
        <widget.Icon size={16} />
        {widget.title}
      </h2>
      {available ? (
        <widget.View settings={settings} setSettings={setSettings} />
      ) : (
        <p class="muted empty">에이전트가 이 컴퓨터에서 실행 중일 때 사용할 수 있습니다.</p>
      )}
    </section>
  );
}

export function WidgetGrid({ widgets }: { widgets: WidgetEntry[] }) {
  const shown = widgets.filter((w) => w.visible);
  if (shown.length === 0) return <p class="muted empty-grid">표시할 위젯이 없습니다. 설정에서 위젯을 켜 보세요.</p>;
  return (
    <main class="grid">
      {shown.map((entry) => (
        <WidgetCard key={entry.id} entry={entry} />
      ))}
    </main>
  );
}
