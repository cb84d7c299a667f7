import { describe, expect, it } from 'vitest';
import { monthGrid } from './monthGrid';

describe('monthGrid', () => {
  it.each([
    // November 2026 starts on a Sunday.
    [2026, 10, false, '2026-11-01', '2026-12-12'],
    [2026, 10, true, '2026-10-26', '2026-12-06'],
    // February 2027 starts on a Monday.
    [2027, 1, false, '2027-01-31', '2027-03-13'],
    [2027, 1, true, '2027-02-01', '2027-03-14'],
  ])('%i-%i (Monday first: %s) runs %s .. %s', (year, month, mondayFirst, first, last) => {
    const cells = monthGrid(year, month, mondayFirst);
    const iso = (d: Date) =>
      `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    expect(cells).toHaveLength(42);
    expect(iso(cells[0].date)).toBe(first);
    expect(iso(cells[41].date)).toBe(last);
    expect(cells.filter((c) => c.inMonth)).toHaveLength(new Date(year, month + 1, 0).getDate());
  });
});
