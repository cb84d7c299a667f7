import { useEffect, useState } from 'preact/hooks';
import type { LunarDate } from '../../lib/koreanDays';

type KoreanDays = typeof import('../../lib/koreanDays');

// Loaded with the first calendar card, once for the page.
let loading: Promise<KoreanDays> | null = null;
const load = () => (loading ??= import('../../lib/koreanDays'));

export interface KoreanDaysView {
  /** The day's holiday names, if it is one. */
  holidayOf: (key: string) => readonly string[] | undefined;
  /** Years asked for whose holidays are not published yet. */
  unknownYears: number[];
  lunarOf: (date: Date) => LunarDate | null;
  lunarText: (lunar: LunarDate) => string;
}

/**
 * Holidays of the given years and the lunar calendar, once their module has
 * loaded; null until then (and if it cannot load, when the calendar shows
 * plain days as before).
 */
export function useKoreanDays(years: number[]): KoreanDaysView | null {
  const [view, setView] = useState<KoreanDaysView | null>(null);
  const wanted = years.join();
  useEffect(() => {
    let current = true;
    load()
      .then(async (lib) => {
        const known = await Promise.all(
          wanted
            .split(',')
            .map(Number)
            .map(async (year) => [year, await lib.holidaysOf(year)] as const),
        );
        if (!current) return;
        const all = new Map<string, readonly string[]>();
        for (const [, holidays] of known) if (holidays) for (const [key, names] of holidays) all.set(key, names);
        setView({
          holidayOf: (key) => all.get(key),
          unknownYears: known.filter(([, holidays]) => holidays === null).map(([year]) => year),
          lunarOf: lib.lunarOf,
          lunarText: lib.lunarText,
        });
      })
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [wanted]);
  return view;
}
