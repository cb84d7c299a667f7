import { describe, expect, it } from 'vitest';
import { holidaysOf, lunarOf, lunarText } from './koreanDays';

describe('Korean days', () => {
  it.each([
    ['2026-12-25', ['기독탄신일'], '음력 11월 17일'],
    ['2027-02-07', ['설날'], '음력 1월 1일'],
    ['2027-02-09', ['대체공휴일(설날)'], '음력 1월 3일'],
    ['2025-07-25', undefined, '음력 윤6월 1일'],
    ['2026-12-18', undefined, '음력 11월 10일'],
  ])('%s: holidays %j, %s', async (key, names, lunar) => {
    const [y, m, d] = key.split('-').map(Number);
    expect((await holidaysOf(y))?.get(key)).toEqual(names);
    expect(lunarText(lunarOf(new Date(y, m - 1, d))!)).toBe(lunar);
  });

  it('knows no holidays of a year not yet published, and no lunar date past its tables', async () => {
    expect(await holidaysOf(2999)).toBeNull();
    expect(lunarOf(new Date(2051, 0, 1))).toBeNull();
  });
});
