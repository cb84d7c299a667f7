// Korea's public holidays and the lunar date, from two small packages: the holidays as the
// official gazette lists them each year (substitute and one-off holidays included), and the
// lunar calendar by the Korean astronomy institute's tables. The calendar card loads this
// module on its own, so no other page pays for it.
import { getHolidayPreset } from '@hyunbinseo/holidays-kr';
import KoreanLunarCalendar from 'korean-lunar-calendar';

/** A year's holidays by date ("2026-12-25"), each day with its names. */
export type Holidays = ReadonlyMap<string, readonly string[]>;

/** The year's public holidays, or null when they are not published (in the package) yet. */
export async function holidaysOf(year: number): Promise<Holidays | null> {
  try {
    return new Map(Object.entries(await getHolidayPreset(String(year))));
  } catch (error) {
    if (error instanceof RangeError) return null;
    throw error;
  }
}

export interface LunarDate {
  month: number;
  day: number;
  /** A leap month (윤달). */
  leap: boolean;
}

/** The lunar date of a local calendar day, or null outside the tables (1000-2050). */
export function lunarOf(date: Date): LunarDate | null {
  const calendar = new KoreanLunarCalendar();
  if (!calendar.setSolarDate(date.getFullYear(), date.getMonth() + 1, date.getDate())) return null;
  const lunar = calendar.getLunarCalendar();
  return { month: lunar.month, day: lunar.day, leap: lunar.intercalation === true };
}

/** "음력 11월 17일", "음력 윤6월 1일". */
export function lunarText(lunar: LunarDate): string {
  return `음력 ${lunar.leap ? '윤' : ''}${lunar.month}월 ${lunar.day}일`;
}
