const BYTE_UNITS = ['B', 'KB', 'MB', 'GB', 'TB', 'PB'];
const NONE = '—';

function isCount(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0;
}

/** 1536 → "1.5 KB": binary steps, one decimal below ten, whole numbers above. */
export function formatBytes(bytes: unknown): string {
  if (!isCount(bytes)) return NONE;
  let value = bytes;
  let unit = 0;
  // Step up before rounding would print "1024 KB" or "10.0 MB".
  while (value >= 1023.5 && unit < BYTE_UNITS.length - 1) {
    value /= 1024;
    unit++;
  }
  const text = unit > 0 && value < 9.95 ? value.toFixed(1) : String(Math.round(value));
  return `${text} ${BYTE_UNITS[unit]}`;
}

export function formatRate(bytesPerSecond: unknown): string {
  return isCount(bytesPerSecond) ? `${formatBytes(bytesPerSecond)}/s` : NONE;
}

/** Seconds since boot in the two largest units that matter: "3일 4시간", "2시간 5분". */
export function formatUptime(seconds: unknown): string {
  if (!isCount(seconds)) return NONE;
  const minutes = Math.floor(seconds / 60);
  const hours = Math.floor(minutes / 60);
  const days = Math.floor(hours / 24);
  if (days > 0) return `${days}일 ${hours % 24}시간`;
  if (hours > 0) return `${hours}시간 ${minutes % 60}분`;
  if (minutes > 0) return `${minutes}분`;
  return '1분 미만';
}

export function formatPercent(percent: unknown): string {
  if (typeof percent !== 'number' || !Number.isFinite(percent)) return NONE;
  return `${Math.round(Math.min(100, Math.max(0, percent)))}%`;
}

/** MHz as the usual "3.60 GHz"; nothing when the agent could not read it. */
export function formatFrequency(mhz: unknown): string {
  if (!isCount(mhz) || mhz === 0) return '';
  return mhz >= 1000 ? `${(mhz / 1000).toFixed(2)} GHz` : `${Math.round(mhz)} MHz`;
}

/** Share of a whole in percent, 0 when the whole is unknown. */
export function share(part: number, whole: number): number {
  return whole > 0 ? Math.min(100, Math.max(0, (part / whole) * 100)) : 0;
}

/** "방금", "5분 전", "3시간 전", "2일 전", then the date. */
export function timeAgo(time: number | null, now: number): string {
  if (time === null) return '';
  const minutes = Math.floor((now - time) / 60000);
  if (minutes < 1) return '방금';
  if (minutes < 60) return `${minutes}분 전`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours}시간 전`;
  const days = Math.floor(hours / 24);
  if (days < 7) return `${days}일 전`;
  const d = new Date(time);
  return `${d.getFullYear()}. ${d.getMonth() + 1}. ${d.getDate()}.`;
}

/** Digits as read aloud in Korean: which of them end in a consonant (영, 일, 삼, 육, 칠, 팔, 십). */
const DIGIT_HAS_FINAL = [true, true, false, true, false, false, true, true, true, false];
const PARTICLES = {
  '을/를': ['을', '를'],
  '이/가': ['이', '가'],
  '은/는': ['은', '는'],
  '과/와': ['과', '와'],
} as const;

/** Whether a word, as read, ends in a consonant; Latin names go by their usual reading. */
function endsInConsonant(word: string): boolean {
  // "chrome" is read 크롬, "phone" 폰: a silent e after m or n leaves the consonant last.
  const last = word
    .trim()
    .replace(/[\s)\]"'’.]+$/, '')
    .replace(/([mn])e$/i, '$1')
    .slice(-1);
  const code = last.charCodeAt(0);
  if (code >= 0xac00 && code <= 0xd7a3) return (code - 0xac00) % 28 !== 0;
  if (/\d/.test(last)) return DIGIT_HAS_FINAL[Number(last)];
  return /[bklmnpt]/i.test(last);
}

/** The particle a word's last sound takes: 을 after 크롬, 를 after 파이어폭스. */
export function particle(word: string, pair: keyof typeof PARTICLES): string {
  const [afterConsonant, afterVowel] = PARTICLES[pair];
  return endsInConsonant(word) ? afterConsonant : afterVowel;
}

/** The word with its particle: "크롬을", "메모장을", "파이어폭스를". */
export function withParticle(word: string, pair: keyof typeof PARTICLES): string {
  return `${word}${particle(word, pair)}`;
}

// Dates, times and figures are written out here rather than asked of Intl or toLocaleString.
// The page speaks Korean only, and the first locale-aware call in a new tab makes the browser
// load its locale data, tens of milliseconds of a first load on a slow machine. Written out,
// they also read the same in every browser (some gave "24:05" for five past midnight).

/** 7 → "07": hours, minutes, months and days as the page pads them. */
export function twoDigits(n: number): string {
  return String(n).padStart(2, '0');
}

/** The local calendar day as "2026-12-16", which also sorts as text. */
export function dateKey(d: Date): string {
  return `${d.getFullYear()}-${twoDigits(d.getMonth() + 1)}-${twoDigits(d.getDate())}`;
}

/** Day names as the page writes them, Sunday first as Date.getDay counts. */
export const WEEKDAYS: readonly string[] = ['일', '월', '화', '수', '목', '금', '토'];

/** "2026년 12월 16일 수요일" */
export function formatDate(at: Date): string {
  return `${at.getFullYear()}년 ${at.getMonth() + 1}월 ${at.getDate()}일 ${WEEKDAYS[at.getDay()]}요일`;
}

/** 15 → ["오후", 3], 0 → ["오전", 12]: the hour as a 12-hour clock reads it. */
export function twelveHour(hours: number): [half: string, hour: number] {
  return [hours < 12 ? '오전' : '오후', hours % 12 || 12];
}

/** "12. 16. 오후 03:04": when something happened this year, to the minute. */
export function formatMonthDayTime(at: Date): string {
  const [half, hour] = twelveHour(at.getHours());
  return `${at.getMonth() + 1}. ${at.getDate()}. ${half} ${twoDigits(hour)}:${twoDigits(at.getMinutes())}`;
}

/** "09:41 기준": the time a figure was read, in the page's 24-hour style. */
export function asOf(at: Date): string {
  return `${twoDigits(at.getHours())}:${twoDigits(at.getMinutes())} 기준`;
}

/**
 * 97299.5 → "97,299.5", thousands grouped; with `places`, exactly that many decimals
 * (formatNumber(97299.5, 2) → "97,299.50"), without, at most three.
 */
export function formatNumber(value: number, places?: number): string {
  if (!Number.isFinite(value)) return NONE;
  const fixed = value.toFixed(places ?? 3);
  const [whole, fraction = ''] = (places === undefined ? fixed.replace(/\.?0+$/, '') : fixed).split('.');
  const grouped = whole!.replace(/\B(?=(\d{3})+$)/g, ',');
  return fraction ? `${grouped}.${fraction}` : grouped;
}
