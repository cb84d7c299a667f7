import { isRecord } from './agentHttp';
import { dateKey } from './format';
import { BACKGROUNDS, readSettingsDoc, serializeSettings, type SettingsDoc, type WidgetDefault } from './settingsDoc';

/** What the agent stores at most: its settings document, {"ts":…,"blob":…}, in UTF-8. */
export const MAX_STORED_BYTES = 8 * 1024 * 1024;
/** The agent's JSON reader refuses anything nested deeper. */
export const MAX_DEPTH = 128;

const KIND = 'hubora-settings';

/** The settings as a file of their own, readable by people too. */
export function exportText(doc: SettingsDoc, now: Date): string {
  return `${JSON.stringify({ kind: KIND, version: 1, exported: now.toISOString(), settings: doc }, null, 2)}\n`;
}

export function exportFileName(now: Date): string {
  return `hubora-settings-${dateKey(now)}.json`;
}

export type Imported = { ok: true; doc: SettingsDoc; unknownWidgets: number } | { ok: false; reason: string };

/** How deeply a parsed value nests, counting each object or list as a level. */
function depth(value: unknown): number {
  let deepest = 0;
  const stack: [unknown, number][] = [[value, 0]];
  while (stack.length) {
    const [item, level] = stack.pop()!;
    if (typeof item !== 'object' || item === null) continue;
    deepest = Math.max(deepest, level + 1);
    if (deepest > MAX_DEPTH) return deepest;
    for (const child of Object.values(item)) stack.push([child, level + 1]);
  }
  return deepest;
}

const CHOICES: Record<string, readonly unknown[]> = {
  theme: ['system', 'light', 'dark'],
  engine: ['google', 'naver', 'daum', 'bing'],
  background: BACKGROUNDS,
};

/** Each setting named as the settings dialog names it. */
const LABELS: Record<string, string> = {
  theme: '테마',
  background: '배경',
  name: '이름',
  clock24h: '24시간 시계',
  engine: '검색 엔진',
};

const wrongValue = (key: string) => `‘${LABELS[key]}’ 설정 값이 올바르지 않습니다`;

/** Why a stored member has a shape this page would not keep, or null when it is fine. */
function memberProblem(key: string, value: unknown): string | null {
  if (key in CHOICES) return CHOICES[key].includes(value) ? null : wrongValue(key);
  if (key === 'name') return typeof value === 'string' && value.length <= 40 ? null : wrongValue(key);
  if (key === 'clock24h') return typeof value === 'boolean' ? null : wrongValue(key);
  if (key === 'widgets') {
    if (!Array.isArray(value)) return '위젯 목록이 올바르지 않습니다';
    const ids = new Set<string>();
    for (const w of value) {
      const ok =
        isRecord(w) &&
        typeof w.id === 'string' &&
        !ids.has(w.id) &&
        (w.visible === undefined || typeof w.visible === 'boolean') &&
        (w.settings === undefined || isRecord(w.settings));
      if (!ok) return '위젯 목록에 잘못된 항목이 있습니다';
      ids.add(w.id as string);
    }
  }
  return null;
}

/**
 * Reads a settings file. Nothing is taken unless all of it holds: a file this
 * page exported, within what the agent stores (8 MiB, 128 levels), every
 * setting of a known kind and shape. Widgets this page does not have are
 * counted, so the question before replacing can say they will be left out.
 */
export function readImport(text: string, catalog: readonly WidgetDefault[]): Imported {
  if (new TextEncoder().encode(text).length > MAX_STORED_BYTES) return { ok: false, reason: '파일이 8 MB보다 큽니다' };
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return { ok: false, reason: 'JSON 파일이 아닙니다' };
  }
  if (depth(value) > MAX_DEPTH) return { ok: false, reason: `${MAX_DEPTH}단계보다 깊이 중첩되어 있습니다` };
  if (!isRecord(value) || value.kind !== KIND || !isRecord(value.settings))
    return { ok: false, reason: 'Hubora 설정 파일이 아닙니다' };
  const settings = value.settings;
  for (const [key, member] of Object.entries(settings)) {
    const problem = memberProblem(key, member);
    if (problem) return { ok: false, reason: problem };
  }
  const doc = readSettingsDoc(settings, catalog);
  const stored = JSON.stringify({ ts: Date.now(), blob: serializeSettings(doc) });
  if (new TextEncoder().encode(stored).length > MAX_STORED_BYTES)
    return { ok: false, reason: '설정이 8 MB보다 큽니다' };
  const known = new Set(catalog.map((w) => w.id));
  const listed = Array.isArray(settings.widgets) ? (settings.widgets as { id: string }[]) : [];
  return { ok: true, doc, unknownWidgets: listed.filter((w) => !known.has(w.id)).length };
}
