import { describe, expect, it } from 'vitest';
import {
  addWatched,
  changeOf,
  formatChange,
  formatPrice,
  formatQuotePrice,
  MAX_WATCHED,
  readQuotes,
  readSymbolHits,
  readWatchlist,
} from './quotes';

describe('quotes', () => {
  it('reads prices by symbol and leaves out the unusable', () => {
    const quotes = readQuotes([
      { symbol: 'AAPL', price: 190.5, prevClose: 188.0, currency: 'USD' },
      { symbol: '005930.KS', price: 71000.0, currency: 'KRW' },
      { symbol: 'BAD', price: '1' },
      null,
    ]);
    expect([...quotes.keys()]).toEqual(['AAPL', '005930.KS']);
    expect(quotes.get('005930.KS')).toEqual({ symbol: '005930.KS', price: 71000, prevClose: 71000, currency: 'KRW' });
    expect(readQuotes({ error: 'not found' }).size).toBe(0);
  });

  it.each([
    [{ price: 110, prevClose: 100 }, 'up', '+10.00%'],
    [{ price: 99.5, prevClose: 100 }, 'down', '−0.50%'],
    [{ price: 100, prevClose: 100 }, 'flat', '0.00%'],
    [{ price: 5, prevClose: 0 }, 'flat', '0.00%'],
  ])('measures the change of %o', (q, direction, text) => {
    const change = changeOf({ symbol: 'X', currency: 'USD', ...q });
    expect(change.direction).toBe(direction);
    expect(formatChange(change)).toBe(text);
  });

  it.each([
    [71000, 'KRW', '71,000'],
    [1385.2, 'KRW', '1,385'],
    [190.456, 'USD', '190.46'],
    [67123.4, 'USD', '67,123'],
    [0.51234, 'USD', '0.5123'],
  ])('writes %d %s as %s', (value, currency, text) => {
    expect(formatPrice(value, currency)).toBe(text);
  });

  it.each([
    ['BTC-USD', 'USD', 97299.5, '$97,300'],
    ['005930.KS', 'KRW', 71000, '71,000원'],
    ['^KS11', 'KRW', 2650.123, '2,650'],
    ['7203.T', 'JPY', 2500, '¥2,500'],
    ['NESN.SW', 'CHF', 95.5, '95.50 CHF'],
    ['X', '', 3, '3.00'],
  ])('prices %s in %s with its currency', (symbol, currency, value, text) => {
    expect(formatQuotePrice(value, { symbol, currency })).toBe(text);
  });

  it('reads symbol hits, naming nameless ones by their symbol', () => {
    expect(
      readSymbolHits([
        { exch: 'NASDAQ', name: '', symbol: 'AAPL' },
        { symbol: 'a/b', name: 'x' },
        { name: 'no symbol' },
      ]),
    ).toEqual([{ symbol: 'AAPL', name: 'AAPL', exch: 'NASDAQ' }]);
  });

  it('keeps the watch list to valid, distinct symbols within the limit', () => {
    const full = Array.from({ length: MAX_WATCHED }, (_, i) => ({ symbol: `S${i}`, name: `s${i}` }));
    expect(addWatched(full, { symbol: 'NEW', name: 'n' })).toHaveLength(MAX_WATCHED);
    expect(addWatched([{ symbol: 'A', name: 'a' }], { symbol: 'A', name: 'again' })).toEqual([
      { symbol: 'A', name: 'a' },
    ]);
    expect(readWatchlist([{ symbol: 'A', name: ' ' }, { symbol: '<script>' }, { symbol: 'A' }, 'B'])).toEqual([
      { symbol: 'A', name: 'A' },
    ]);
    expect(readWatchlist(undefined).length).toBeGreaterThan(0);
    expect(readWatchlist([])).toEqual([]);
  });
});
