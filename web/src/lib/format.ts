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

/** "09:41 기준": the time a figure was read, in the page's 24-hour style. */
export function asOf(at: Date): string {
  return `${at.toLocaleTimeString('ko-KR', { hour: '2-digit', minute: '2-digit', hour12: false })} 기준`;
}
