import { useSelected } from './observable';
import { useServices } from './services';
import { AWAY_TITLES, OTHER_USER_WAITING } from '../lib/agentAway';
import { isLiveComputer, type StatsSource } from '../lib/statsLink';
import { AgentAwayNote } from '../ui/AgentAwayNote';
import { AgentOffer } from '../ui/AgentOffer';
import { ChipIcon, GripIcon } from '../ui/icons';
import { useAgentAway } from './useAgentAway';
import { useArrange, type Arranging } from './useArrange';
import { useMasonry } from './useMasonry';
import { useProgressive } from './useProgressive';
import type { WidgetEntry } from '../lib/settingsDoc';
import { widgetById } from '../widgets/registry';
import './WidgetGrid.css';

/** What a card that needs a live computer shows while there is none yet. */
const WAITING = '이 컴퓨터의 Hubora 에이전트를 찾는 중…';

/**
 * Whether a card shows its own content. One that needs the agent keeps what it
 * showed while the agent comes back (each says how old its data is), so the page
 * neither jumps nor empties.
 */
function showsContent(needsLiveComputer: boolean | undefined, source: StatsSource | null): boolean {
  return !needsLiveComputer || isLiveComputer(source) || source === 'reconnecting';
}

function WidgetCard({ entry, arranging }: { entry: WidgetEntry; arranging: Arranging }) {
  const { settings: store, stats } = useServices();
  const source = useSelected(stats, (view) => view.state.source);
  const away = useAgentAway();
  const widget = widgetById(entry.id);
  if (!widget) return null;
  const settings = widget.readSettings(entry.settings);
  const setSettings = (next: unknown) => store.setWidgetSettings(entry.id, settings, next);
  const available = showsContent(widget.needsLiveComputer, source);
  const { moving, drop } = arranging;
  const classes = [
    'card',
    widget.wide && 'wide',
    moving === widget.id && 'moving',
    drop?.id === widget.id && `drop-${drop.side}`,
  ];
  return (
    <section class={classes.filter(Boolean).join(' ')} aria-labelledby={`w-${widget.id}`} data-widget={widget.id}>
      <div class="card-head">
        <h2 class="card-title" id={`w-${widget.id}`}>
          <widget.Icon size={16} />
          {widget.title}
        </h2>
        <button
          type="button"
          class="icon-button drag-grip"
          aria-label={`${widget.title} 위젯 옮기기`}
          aria-describedby="arrange-help"
          title="끌어서 옮기기"
          {...arranging.gripProps(widget.id)}
        >
          <GripIcon size={16} />
        </button>
      </div>
      {available ? (
        <widget.View settings={settings} setSettings={setSettings} />
      ) : (
        <p class="muted empty">{away === 'other-user' ? OTHER_USER_WAITING : WAITING}</p>
      )}
    </section>
  );
}

/**
 * One card in place of every card that cannot work without the agent: where to
 * get one, or, on a page an agent served, why that agent is not there for it.
 */
function AgentCard({ waiting }: { waiting: string[] }) {
  const { reach } = useServices();
  const away = useAgentAway();
  return (
    <section class="card agent-card" aria-labelledby="w-agent-offer" data-widget="agent-offer">
      <h2 class="card-title" id="w-agent-offer">
        <ChipIcon size={16} />
        {away ? AWAY_TITLES[away] : '에이전트 설치'}
      </h2>
      {away ? <AgentAwayNote away={away} port={reach.ports[0]} waiting={waiting} /> : <AgentOffer waiting={waiting} />}
    </section>
  );
}

/**
 * The cards in the user's order. Without an agent the cards that need one give
 * way to a single card that says what the agent adds, where the first of them stood.
 */
export function WidgetGrid({ widgets }: { widgets: WidgetEntry[] }) {
  const { stats } = useServices();
  const source = useSelected(stats, (view) => view.state.source);
  const grid = useMasonry();
  const shown = widgets.filter((w) => w.visible);
  // The first render is the page's frame alone: laying it out first loads the fonts, which in a
  // new tab takes long enough without a card's text as well. The cards follow three a frame, so
  // the first screen's cards ask for their data together and no frame takes long.
  const ready = useProgressive(shown.length, 0, 3);
  const arranging = useArrange(widgets);
  if (shown.length === 0) return <p class="muted empty-grid">표시할 위젯이 없습니다. 설정에서 위젯을 켜 보세요.</p>;
  const noAgent = source === 'demo';
  const needsAgent = (entry: WidgetEntry) => noAgent && widgetById(entry.id)?.needsLiveComputer === true;
  const waiting = shown.filter(needsAgent);
  const offerAt = shown.findIndex(needsAgent);
  return (
    <>
      <main class="grid" id="widgets" tabIndex={-1} ref={grid} aria-label="위젯">
        {shown
          .slice(0, ready)
          .map((entry, i) =>
            i === offerAt ? (
              <AgentCard key="agent-offer" waiting={waiting.map((w) => widgetById(w.id)!.title)} />
            ) : needsAgent(entry) ? null : (
              <WidgetCard key={entry.id} entry={entry} arranging={arranging} />
            ),
          )}
      </main>
      <p id="arrange-help" class="visually-hidden">
        스페이스 키로 위젯을 잡고 화살표 키로 옮긴 뒤 스페이스 키로 놓습니다. Esc 키는 취소합니다.
      </p>
      <p class="visually-hidden" role="status" aria-live="assertive" data-testid="arrange-said">
        {arranging.said}
      </p>
    </>
  );
}
