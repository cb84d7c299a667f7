export interface DayCell {
  date: Date;
  inMonth: boolean;
}

/** Six full weeks around the month, starting on Sunday or Monday. */
export function monthGrid(year: number, month: number, mondayFirst: boolean): DayCell[] {
  const first = new Date(year, month, 1);
  const lead = (first.getDay() - (mondayFirst ? 1 : 0) + 7) % 7;
  return Array.from({ length: 42 }, (_, i) => {
    const date = new Date(year, month, 1 - lead + i);
    return { date, inMonth: date.getMonth() === month };
  });
}
