import { describe, expect, it } from 'vitest';
import { displayName, displayNames, formatDuration, isEmptyUsage, readUsage, weekdayOf } from './usage';

const EMPTY_WEEK = [
  '2024-02-24',
  '2024-02-25',
  '2024-02-26',
  '2024-02-27',
  '2024-02-28',
  '2024-02-29',
  '2024-03-01',
].map((date) => ({ date, total: 0, apps: [] }));

describe('usage report', () => {
  it('reads a full report', () => {
    const answer = {
      today: {
        total: 5400,
        apps: [
          { name: 'chrome', secs: 3600 },
          { name: '카카오톡', secs: 1800 },
        ],
      },
      yesterday: { total: 600, topApp: 'code' },
      week: [
        ...EMPTY_WEEK.slice(0, 5),
        { date: '2024-02-29', total: 600, apps: [{ name: 'code', secs: 600 }] },
        { date: '2024-03-01', total: 5400, apps: [] },
      ],
    };
    const report = readUsage(answer)!;
    expect(report.today.apps.map((a) => a.name)).toEqual(['chrome', '카카오톡']);
    expect(report.yesterday).toEqual({ total: 600, topApp: 'code' });
    expect(report.week.map((d) => d.total)).toEqual([0, 0, 0, 0, 0, 600, 5400]);
    expect(isEmptyUsage(report)).toBe(false);
  });

  it.each([
    ['nothing', null, null],
    ['an error', { error: 'not found' }, null],
    ['a report without a week', { today: { total: 1 }, yesterday: {} }, null],
  ])('refuses %s', (_name, answer, expected) => {
    expect(readUsage(answer)).toEqual(expected);
  });

  it('cleans odd members and recognises a fresh profile', () => {
    const report = readUsage({
      today: { total: -5, apps: [{ name: '', secs: 1 }, { name: 'a', secs: 'x' }, null] },
      yesterday: { total: 0, topApp: 7 },
      week: [...EMPTY_WEEK, { date: 'yesterday', total: 9 }],
    })!;
    expect(report.today).toEqual({ total: 0, apps: [{ name: 'a', secs: 0 }] });
    expect(report.yesterday.topApp).toBe('');
    expect(report.week).toHaveLength(7);
    expect(isEmptyUsage(report)).toBe(true);
  });

  it.each([
    [0, '0분'],
    [45, '1분 미만'],
    [60, '1분'],
    [3599, '59분'],
    [3600, '1시간'],
    [3725, '1시간 2분'],
    [90000, '25시간'],
  ])('writes %i seconds as %s', (seconds, text) => {
    expect(formatDuration(seconds)).toBe(text);
  });

  it.each([
    ['2024-03-01', '금'],
    ['2024-03-03', '일'],
  ])('names the weekday of %s', (date, day) => {
    expect(weekdayOf(date)).toBe(day);
  });
});

describe('display names', () => {
  const names = displayNames([
    { name: 'Google Chrome', path: 'C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe' },
    { name: 'Chrome (다른 항목)', path: 'C:\\Other\\CHROME.EXE' },
    { name: '보고서', path: 'C:\\Users\\me\\보고서.docx' },
  ]);
  it.each([
    ['chrome', 'Google Chrome'],
    ['chrome.exe', 'Google Chrome'],
    ['Chrome', 'Google Chrome'],
    ['보고서', '보고서'],
    ['notepad', 'notepad'],
  ])('%s → %s', (process, shown) => {
    expect(displayName(process, names)).toBe(shown);
  });
});
