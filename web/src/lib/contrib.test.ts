import { describe, expect, it } from 'vitest';
import { monthLabels, readContributions, weekColumns } from './contrib';

describe('contribution graph', () => {
  it.each([
    [
      'days and a total',
      {
        days: [{ d: '2024-03-01', l: 3 }, { d: '2024-03-02', l: 9 }, { d: '2024-03-03' }, { d: 'x', l: 1 }],
        total: '1,024',
      },
      {
        days: [
          { date: '2024-03-01', level: 3 },
          { date: '2024-03-02', level: 4 },
          { date: '2024-03-03', level: 0 },
        ],
        total: '1,024',
      },
    ],
    ['an unknown user', { days: [], total: '' }, { days: [], total: '' }],
    ['no agent', null, null],
  ])('reads %s', (_name, answer, expected) => {
    expect(readContributions(answer)).toEqual(expected);
  });

  it('puts Sunday on top and pads the first week', () => {
    // 2024-02-29 is a Thursday.
    const days = ['2024-02-29', '2024-03-01', '2024-03-02', '2024-03-03', '2024-03-04'].map((date) => ({
      date,
      level: 1,
    }));
    const columns = weekColumns(days);
    expect(columns.map((c) => c.map((d) => d?.date.slice(8) ?? '--'))).toEqual([
      ['--', '--', '--', '--', '29', '01', '02'],
      ['03', '04'],
    ]);
    expect(monthLabels(columns)).toEqual(['2월', '3월']);
  });
});
