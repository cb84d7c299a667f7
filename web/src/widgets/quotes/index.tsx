import { useRef, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentData } from '../../app/useAgentData';
import { query, type AgentHttp } from '../../lib/agentHttp';
import { relayFailure, type Outcome } from '../../lib/failure';
import { asOf } from '../../lib/format';
import {
  addWatched,
  changeOf,
  formatChange,
  formatQuotePrice,
  MAX_WATCHED,
  readQuotes,
  readSymbolHits,
  readWatchlist,
  type Quote,
  type SymbolHit,
  type Watched,
} from '../../lib/quotes';
import { CloseIcon, PlusIcon, TrendIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { defineWidget, type WidgetProps } from '../types';
import './quotes.css';

interface QuotesSettings {
  list: Watched[];
}

const REFRESH_MS = 30000;

function Row({ item, quote }: { item: Watched; quote: Quote | undefined }) {
  const change = quote ? changeOf(quote) : null;
  return (
    <li class="quote-row" data-symbol={item.symbol}>
      <span class="quote-name">
        <span class="ellipsis">{item.name}</span>
        <span class="muted small ellipsis">{item.symbol}</span>
      </span>
      {quote && change ? (
        <>
          <span class="quote-price">{formatQuotePrice(quote.price, quote)}</span>
          <span
            class={`quote-change ${change.direction}`}
            title={`전일 종가 ${formatQuotePrice(quote.prevClose, quote)}`}
          >
            {formatChange(change)}
          </span>
        </>
      ) : (
        <span class="muted small quote-missing">시세 없음</span>
      )}
    </li>
  );
}

function AddSymbol({ list, onAdd }: { list: Watched[]; onAdd: (w: Watched) => void }) {
  const { http } = useServices();
  const [text, setText] = useState('');
  const [hits, setHits] = useState<SymbolHit[] | null>(null);
  const ticket = useRef(0);
  const find = async (event: Event) => {
    event.preventDefault();
    const q = text.trim();
    if (!q) return;
    const mine = ++ticket.current;
    const found = readSymbolHits(await http.get(`/v1/search${query({ q })}`));
    if (mine === ticket.current) setHits(found);
  };
  const full = list.length >= MAX_WATCHED;
  return (
    <div class="quote-add">
      <form class="inline-search" onSubmit={find}>
        <input
          type="search"
          aria-label="종목 검색"
          placeholder={full ? `최대 ${MAX_WATCHED}개까지 담을 수 있습니다` : '예: 삼성전자, AAPL'}
          disabled={full}
          value={text}
          onInput={(e) => {
            setText(e.currentTarget.value);
            if (!e.currentTarget.value.trim()) setHits(null);
          }}
        />
        <button type="submit" class="button" disabled={full || !text.trim()}>
          찾기
        </button>
      </form>
      {hits && (
        <ul class="plain-list symbol-hits" aria-label="찾은 종목">
          {hits.length === 0 && <li class="muted small">찾은 종목이 없습니다.</li>}
          {hits.map((hit) => {
            const added = list.some((w) => w.symbol === hit.symbol);
            return (
              <li>
                <button
                  type="button"
                  class="symbol-hit"
                  disabled={added}
                  onClick={() => {
                    onAdd({ symbol: hit.symbol, name: hit.name });
                    setHits(null);
                    setText('');
                  }}
                >
                  <span class="ellipsis">{hit.name}</span>
                  <span class="muted small nowrap">
                    {hit.symbol}
                    {hit.exch && ` · ${hit.exch}`}
                  </span>
                  {added ? <span class="muted small">담김</span> : <PlusIcon size={14} />}
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}

/** Prices for the list; a failure when not one symbol could be priced, so no "as of" stands over empty rows. */
async function loadQuotes(http: AgentHttp, symbols: string): Promise<Outcome<Map<string, Quote>>> {
  const answer = await http.get(`/v1/quotes${query({ symbols })}`);
  const reason = relayFailure(answer);
  if (reason) return { ok: false, reason };
  if (!Array.isArray(answer)) return { ok: false, reason: '알 수 없는 응답' };
  const quotes = readQuotes(answer);
  return quotes.size > 0 ? { ok: true, data: quotes } : { ok: false, reason: '시세를 하나도 받지 못함' };
}

function QuotesView({ settings, setSettings }: WidgetProps<QuotesSettings>) {
  const { http } = useServices();
  const symbols = settings.list.map((w) => w.symbol).join(',');
  const prices = useAgentData(`quotes:${symbols}`, () => loadQuotes(http, symbols), REFRESH_MS, symbols !== '');
  return (
    <div class="quotes" data-testid="quotes">
      {settings.list.length === 0 ? (
        <p class="muted empty">관심 종목을 찾아 담아 보세요.</p>
      ) : !prices.data ? (
        <LoadPlaceholder state={prices} what="시세" />
      ) : (
        <ol class="plain-list quote-list">
          {settings.list.map((item) => (
            <Row item={item} quote={prices.data?.get(item.symbol)} />
          ))}
        </ol>
      )}
      {prices.data &&
        prices.at &&
        (prices.failure || prices.away ? (
          <StaleNote state={prices} />
        ) : (
          <p class="muted small quote-time">{asOf(prices.at)} · 30초마다 새로 고침</p>
        ))}
      <AddSymbol list={settings.list} onAdd={(w) => setSettings({ list: addWatched(settings.list, w) })} />
    </div>
  );
}

function QuotesSettingsView({ settings, setSettings }: WidgetProps<QuotesSettings>) {
  return (
    <ul class="edit-list">
      {settings.list.map((w) => (
        <li>
          <span class="ellipsis">{w.name}</span>
          <span class="muted ellipsis small">{w.symbol}</span>
          <button
            type="button"
            class="icon-button"
            aria-label={`${w.name} 빼기`}
            onClick={() => setSettings({ list: settings.list.filter((x) => x.symbol !== w.symbol) })}
          >
            <CloseIcon size={16} />
          </button>
        </li>
      ))}
    </ul>
  );
}

export const quotesWidget = defineWidget<QuotesSettings>({
  id: 'quotes',
  title: '관심 종목',
  Icon: TrendIcon,
  defaultVisible: false,
  readSettings: (raw) => ({ list: readWatchlist(raw.list) }),
  View: QuotesView,
  SettingsView: QuotesSettingsView,
});
