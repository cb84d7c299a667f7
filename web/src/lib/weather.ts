import { isRecord, query } from './agentHttp';

export interface Place {
  name: string;
  /** The province or city the place lies in, when the search gave one. */
  admin: string;
  country: string;
  lat: number;
  lon: number;
}

/** One hour ahead in the forecast: its local "HH:MM", temperature and WMO code. */
export interface Hour {
  time: string;
  temp: number;
  code: number;
}

export interface Weather {
  temp: number;
  code: number;
  min: number;
  max: number;
  pm10: number | null;
  pm25: number | null;
  /** The forecast's own "now", in the place's local time. */
  time: string;
  /** The hours from the forecast's current one on; none from an agent that does not send them. */
  hours: Hour[];
}

export const SEOUL: Place = { name: '서울', admin: '서울특별시', country: '대한민국', lat: 37.5665, lon: 126.978 };

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const text = (value: unknown) => (typeof value === 'string' ? value : '');
const reading = (value: unknown) => (finite(value) && value >= 0 ? value : null);

export function weatherPath(place: Place): string {
  return `/v1/weather${query({ lat: place.lat, lon: place.lon })}`;
}

export function geocodePath(name: string): string {
  return `/v1/geocode${query({ q: name.trim() })}`;
}

/** The weather answer, or null when it is not one; a missing dust reading stays null. */
export function readWeather(answer: unknown): Weather | null {
  if (!isRecord(answer)) return null;
  const { temp, code, min, max } = answer;
  if (!finite(temp) || !finite(code) || !finite(min) || !finite(max)) return null;
  return {
    temp,
    code,
    min,
    max,
    pm10: reading(answer.pm10),
    pm25: reading(answer.pm25),
    time: text(answer.time),
    hours: readHours(answer.hours),
  };
}

/** The hours that have all three figures, in order. */
function readHours(raw: unknown): Hour[] {
  if (!Array.isArray(raw)) return [];
  return raw.flatMap((hour) =>
    isRecord(hour) && /^\d\d:\d\d$/.test(text(hour.time)) && finite(hour.temp) && finite(hour.code)
      ? [{ time: hour.time as string, temp: hour.temp, code: hour.code }]
      : [],
  );
}

/** A place as searched or as stored; anything without usable coordinates is no place. */
export function readPlace(raw: unknown): Place | null {
  if (!isRecord(raw) || !finite(raw.lat) || !finite(raw.lon) || Math.abs(raw.lat) > 90 || Math.abs(raw.lon) > 180)
    return null;
  const name = text(raw.name).trim();
  if (!name) return null;
  return { name, admin: text(raw.admin), country: text(raw.country), lat: raw.lat, lon: raw.lon };
}

/** The places a search found, or null when the answer is not a list. */
export function readPlaces(answer: unknown): Place[] | null {
  if (!Array.isArray(answer)) return null;
  return answer.flatMap((item) => readPlace(item) ?? []).slice(0, 8);
}

/** "강남구 · 서울특별시": enough to tell places of one name apart. */
export function placeLabel(place: Place): string {
  const parts = [
    place.name,
    place.admin !== place.name ? place.admin : '',
    place.country !== '대한민국' ? place.country : '',
  ];
  return parts.filter(Boolean).join(' · ');
}

export type Sky = 'clear' | 'partly' | 'cloudy' | 'fog' | 'drizzle' | 'rain' | 'snow' | 'showers' | 'thunder';

/** WMO weather codes as the forecast gives them, grouped the way people talk about the sky. */
const CONDITIONS: [codes: number[], label: string, sky: Sky][] = [
  [[0], '맑음', 'clear'],
  [[1], '대체로 맑음', 'partly'],
  [[2], '구름 조금', 'partly'],
  [[3], '흐림', 'cloudy'],
  [[45, 48], '안개', 'fog'],
  [[51, 53, 55], '이슬비', 'drizzle'],
  [[56, 57], '어는 이슬비', 'drizzle'],
  [[61, 63, 65], '비', 'rain'],
  [[66, 67], '어는 비', 'rain'],
  [[71, 73, 75], '눈', 'snow'],
  [[77], '싸락눈', 'snow'],
  [[80, 81, 82], '소나기', 'showers'],
  [[85, 86], '소낙눈', 'snow'],
  [[95], '뇌우', 'thunder'],
  [[96, 99], '우박을 동반한 뇌우', 'thunder'],
];

export function condition(code: number): { label: string; sky: Sky } {
  const found = CONDITIONS.find(([codes]) => codes.includes(code));
  return found ? { label: found[1], sky: found[2] } : { label: '알 수 없음', sky: 'cloudy' };
}

export type DustGrade = 'good' | 'normal' | 'bad' | 'worst';

export const GRADE_LABELS: Record<DustGrade, string> = { good: '좋음', normal: '보통', bad: '나쁨', worst: '매우나쁨' };

/** The upper bound (µg/m³, inclusive) of 좋음, 보통 and 나쁨; anything above is 매우나쁨. */
const BOUNDS = { pm10: [30, 80, 150], pm25: [15, 35, 75] } as const;
const GRADES: DustGrade[] = ['good', 'normal', 'bad', 'worst'];

/**
 * The Korean grade of a dust reading. The grades are set in whole µg/m³, so a
 * reading is rounded first: 30.4 is still 좋음, 30.5 already 보통.
 */
export function dustGrade(kind: keyof typeof BOUNDS, value: number): DustGrade {
  const whole = Math.round(value);
  const index = BOUNDS[kind].findIndex((upper) => whole <= upper);
  return GRADES[index < 0 ? 3 : index];
}

export function formatTemp(value: number): string {
  const whole = Math.round(value);
  return `${whole === 0 ? 0 : whole}°`;
}

/** "14:00": the hour and minute of the forecast's "2026-12-16T14:00", or '' for another shape. */
export function forecastClock(time: string): string {
  return /T(\d{2}:\d{2})/.exec(time)?.[1] ?? '';
}
