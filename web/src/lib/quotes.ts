import { isRecord } from './agentHttp';
import { formatNumber } from './format';

export interface Quote {
  symbol: string;
  price: number;
  prevClose: number;
  currency: string;
}

export interface SymbolHit {
  symbol: string;
  name: string;
  exch: string;
}

export interface Watched {
  symbol: string;
  name: string;
}

/** The agent prices at most this many symbols per request. */
export const MAX_WATCHED = 15;
const SYMBOL = /^[A-Za-z0-9.^=-]{1,20}$/;

export function isSymbol(text: string): boolean {
  return SYMBOL.test(text);
}

export const DEFAULT_WATCHLIST: Watched[] = [
  { symbol: '^KS11', name: '코스피' },
  { symbol: '^KQ11', name: '코스닥' },
  { symbol: '^IXIC', name: '나스닥' },
  { symbol: 'KRW=X', name: '달러/원' },
  { symbol: '005930.KS', name: '삼성전자' },
  { symbol: 'BTC-USD', name: '비트코인' },
];

function finite(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

/** Prices by symbol; entries without a usable price are left out, as the agent leaves out failures. */
export function readQuotes(answer: unknown): Map<string, Quote> {
  const quotes = new Map<string, Quote>();
  if (!Array.isArray(answer)) return quotes;
  for (const q of answer) {
    if (!isRecord(q) || typeof q.symbol !== 'string' || !finite(q.price)) continue;
    quotes.set(q.symbol, {
      symbol: q.symbol,
      price: q.price,
      prevClose: finite(q.prevClose) ? q.prevClose : q.price,
      currency: typeof q.currency === 'string' ? q.currency : '',
    });
  }
  return quotes;
}

export function readSymbolHits(answer: unknown): SymbolHit[] {
  if (!Array.isArray(answer)) return [];
  return answer
    .filter(isRecord)
    .filter((h) => typeof h.symbol === 'string' && isSymbol(h.symbol))
    .map((h) => ({
      symbol: h.symbol as string,
      name: typeof h.name === 'string' && h.name ? h.name : (h.symbol as string),
      exch: typeof h.exch === 'string' ? h.exch : '',
    }));
}

export interface Change {
  diff: number;
  percent: number;
  direction: 'up' | 'down' | 'flat';
}

export function changeOf(q: Quote): Change {
  const diff = q.price - q.prevClose;
  const percent = q.prevClose !== 0 ? (diff / q.prevClose) * 100 : 0;
  const direction = Math.abs(percent) < 0.005 ? 'flat' : diff > 0 ? 'up' : 'down';
  return { diff, percent, direction };
}

/** Won and yen have no everyday fractions; big numbers keep two places at most. */
function digits(value: number, currency: string): number {
  if (currency === 'KRW' || currency === 'JPY') return Math.abs(value) >= 100 ? 0 : 2;
  return Math.abs(value) >= 10000 ? 0 : Math.abs(value) >= 1 ? 2 : 4;
}

export function formatPrice(value: number, currency: string): string {
  const n = digits(value, currency);
  return formatNumber(value, n);
}

const CURRENCY_SIGNS: Record<string, (text: string) => string> = {
  KRW: (t) => `${t}원`,
  USD: (t) => `$${t}`,
  JPY: (t) => `¥${t}`,
  EUR: (t) => `€${t}`,
};

/** A price with its currency, so a dollar figure never reads as won; indices (^…) are points and go bare. */
export function formatQuotePrice(value: number, quote: Pick<Quote, 'symbol' | 'currency'>): string {
  const text = formatPrice(value, quote.currency);
  if (quote.symbol.startsWith('^') || !quote.currency) return text;
  return CURRENCY_SIGNS[quote.currency]?.(text) ?? `${text} ${quote.currency}`;
}

/** "+1.23%" / "−0.50%" with a real minus sign; Korean markets colour rises red, which the view does. */
export function formatChange(change: Change): string {
  const sign = change.direction === 'flat' ? '' : change.percent > 0 ? '+' : '−';
  return `${sign}${Math.abs(change.percent).toFixed(2)}%`;
}

/** Adds a symbol once, at the end, within the limit; returns the list unchanged otherwise. */
export function addWatched(list: readonly Watched[], entry: Watched): Watched[] {
  if (!isSymbol(entry.symbol) || list.length >= MAX_WATCHED || list.some((w) => w.symbol === entry.symbol))
    return [...list];
  return [...list, entry];
}

export function readWatchlist(raw: unknown): Watched[] {
  if (!Array.isArray(raw)) return DEFAULT_WATCHLIST;
  const list: Watched[] = [];
  for (const item of raw) {
    if (!isRecord(item) || typeof item.symbol !== 'string') continue;
    const name = typeof item.name === 'string' && item.name.trim() ? item.name.slice(0, 60) : item.symbol;
    const next = addWatched(list, { symbol: item.symbol, name });
    list.splice(0, list.length, ...next);
  }
  return list;
}
