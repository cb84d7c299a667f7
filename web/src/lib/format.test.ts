import { describe, expect, it } from 'vitest';
import {
  asOf,
  formatBytes,
  formatDate,
  formatFrequency,
  formatMonthDayTime,
  formatNumber,
  formatPercent,
  formatRate,
  formatUptime,
  share,
  timeAgo,
  withParticle,
} from './format';

describe('formatBytes', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1023.6, '1.0 KB'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [10189, '10 KB'],
    [1024 * 1023.6, '1.0 MB'],
    [16 * 1024 ** 3, '16 GB'],
    [2.25 * 1024 ** 4, '2.3 TB'],
    [5 * 1024 ** 6, '5120 PB'],
    [-1, '—'],
    [NaN, '—'],
    [Infinity, '—'],
    ['12', '—'],
    [null, '—'],
  ])('%s → %s', (input, expected) => {
    expect(formatBytes(input)).toBe(expected);
  });
});

describe('formatRate', () => {
  it.each([
    [0, '0 B/s'],
    [2_500_000, '2.4 MB/s'],
    [-5, '—'],
    [undefined, '—'],
  ])('%s → %s', (input, expected) => {
    expect(formatRate(input)).toBe(expected);
  });
});

describe('formatUptime', () => {
  it.each([
    [0, '1분 미만'],
    [59, '1분 미만'],
    [60, '1분'],
    [3599, '59분'],
    [3600, '1시간 0분'],
    [86399, '23시간 59분'],
    [86400, '1일 0시간'],
    [3 * 86400 + 4 * 3600 + 59, '3일 4시간'],
    [-3, '—'],
    ['3600', '—'],
  ])('%s s → %s', (input, expected) => {
    expect(formatUptime(input)).toBe(expected);
  });
});

describe('small figures', () => {
  it.each([
    [formatPercent, 12.5, '13%'],
    [formatPercent, 140, '100%'],
    [formatPercent, null, '—'],
    [formatFrequency, 3600, '3.60 GHz'],
    [formatFrequency, 800, '800 MHz'],
    [formatFrequency, 0, ''],
    [formatFrequency, -1, ''],
  ] as const)('%o(%s) → %s', (fn, input, expected) => {
    expect((fn as (v: unknown) => string)(input)).toBe(expected);
  });

  it.each([
    [50, 200, 25],
    [300, 200, 100],
    [5, 0, 0],
  ])('share(%s, %s) = %s', (part, whole, expected) => {
    expect(share(part, whole)).toBe(expected);
  });
});

describe('numbers and dates written out in Korean', () => {
  it.each([
    [1234567.891, undefined, '1,234,567.891'],
    [97299.5, undefined, '97,299.5'],
    [1000, undefined, '1,000'],
    [0.00049, undefined, '0'],
    [999, undefined, '999'],
    [-1234.5, undefined, '-1,234.5'],
    [97299.5, 2, '97,299.50'],
    [71999.5, 0, '72,000'],
    [0.51234, 4, '0.5123'],
    [1.005, 2, '1.00'],
    [Number.NaN, 2, '—'],
    [Number.POSITIVE_INFINITY, undefined, '—'],
  ])('formatNumber(%s, %s) → %s', (value, places, text) => {
    expect(formatNumber(value, places)).toBe(text);
  });

  it.each([
    [new Date(2026, 11, 16, 15, 4), '2026년 12월 16일 수요일', '12. 16. 오후 03:04', '15:04 기준'],
    [new Date(2027, 0, 3, 0, 7), '2027년 1월 3일 일요일', '1. 3. 오전 12:07', '00:07 기준'],
    [new Date(2026, 4, 9, 12, 30), '2026년 5월 9일 토요일', '5. 9. 오후 12:30', '12:30 기준'],
  ])('%s is %s, %s, %s', (at, date, stamp, seen) => {
    expect(formatDate(at)).toBe(date);
    expect(formatMonthDayTime(at)).toBe(stamp);
    expect(asOf(at)).toBe(seen);
  });
});

describe('timeAgo', () => {
  it.each([
    [30_000, '방금'],
    [5 * 60_000, '5분 전'],
    [3 * 3600_000, '3시간 전'],
    [2 * 86400_000, '2일 전'],
  ])('says how long ago %i ms was', (ago, text) => {
    expect(timeAgo(1_000_000_000_000 - ago, 1_000_000_000_000)).toBe(text);
  });
});

describe('particles', () => {
  it.each([
    ['크롬', '을/를', '크롬을'],
    ['메모장', '을/를', '메모장을'],
    ['카카오톡', '을/를', '카카오톡을'],
    ['파이어폭스', '을/를', '파이어폭스를'],
    ['chrome', '을/를', 'chrome을'],
    ['Code', '을/를', 'Code를'],
    ['Slack', '을/를', 'Slack을'],
    ['Hubora 3', '을/를', 'Hubora 3을'],
    ['2', '이/가', '2가'],
    ['뉴스', '이/가', '뉴스가'],
    ['일정', '이/가', '일정이'],
  ] as const)('%s + %s → %s', (word, pair, expected) => {
    expect(withParticle(word, pair)).toBe(expected);
  });
});
