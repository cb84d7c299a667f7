import { isRecord } from './agentHttp';
import { placeItem } from './order';
import { merge3 } from './settingsMerge';

export type ThemeChoice = 'system' | 'light' | 'dark';
export type SearchEngine = 'google' | 'naver' | 'daum' | 'bing';
/**
 * The page's background: one of our gradients, a plain colour, the desktop's own picture, or a
 * picture of the user's choosing that the agent keeps.
 */
export type Background = 'glow' | 'dawn' | 'forest' | 'plain' | 'wallpaper' | 'picture';

export interface WidgetEntry {
  id: string;
  visible: boolean;
  /** The widget's own settings; only the widget knows their shape. */
  settings: Record<string, unknown>;
}

/** One-time hints: that cards can be moved, and where sites are added. */
export type Hint = 'move' | 'sites';
const HINTS: readonly Hint[] = ['move', 'sites'];

export interface SettingsDoc {
  theme: ThemeChoice;
  name: string;
  clock24h: boolean;
  engine: SearchEngine;
  background: Background;
  widgets: WidgetEntry[];
  /** Whether the welcome was finished or skipped; only a document made on this visit lacks it. */
  welcomed: boolean;
  /** The hints still to show, each until its "got it". */
  hints: Partial<Record<Hint, boolean>>;
}

/** What the page knows about each widget when it reads a stored document. */
export interface WidgetDefault {
  id: string;
  visible: boolean;
}

const THEMES: readonly ThemeChoice[] = ['system', 'light', 'dark'];
const ENGINES: readonly SearchEngine[] = ['google', 'naver', 'daum', 'bing'];
export const BACKGROUNDS: readonly Background[] = ['glow', 'dawn', 'forest', 'plain', 'wallpaper', 'picture'];

function oneOf<T extends string>(value: unknown, allowed: readonly T[], fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}

/**
 * Reads the stored settings string. The string may come from an older page, from
 * another browser through the agent, or be damaged: every field falls back to
 * its default on its own, unknown widgets are dropped, repeated ones keep their
 * first place, and widgets this page has but the document lacks are appended.
 */
export function parseSettings(textValue: string | null, catalog: readonly WidgetDefault[]): SettingsDoc {
  return readSettingsDoc(parseJson(textValue), catalog);
}

/** The value a stored text holds, or null when there is none or it is damaged. */
export function parseJson(textValue: string | null): unknown {
  try {
    return textValue === null ? null : (JSON.parse(textValue) as unknown);
  } catch {
    return null;
  }
}

/**
 * The hints left to show. A new document shows every hint; one stored before
 * hints existed belongs to someone who knows the page and shows none.
 */
function readHints(value: unknown, fresh: boolean): SettingsDoc['hints'] {
  if (!isRecord(value)) return fresh ? Object.fromEntries(HINTS.map((h) => [h, true])) : {};
  return Object.fromEntries(HINTS.filter((h) => typeof value[h] === 'boolean').map((h) => [h, value[h]]));
}

/** The same reading for a value already parsed (a merge result, for one). */
export function readSettingsDoc(raw: unknown, catalog: readonly WidgetDefault[]): SettingsDoc {
  // Nothing stored at all: this is someone's first visit.
  const fresh = !isRecord(raw);
  const doc = isRecord(raw) ? raw : {};
  const known = new Map(catalog.map((w) => [w.id, w]));
  const widgets: WidgetEntry[] = [];
  for (const item of Array.isArray(doc.widgets) ? doc.widgets : []) {
    if (!isRecord(item) || typeof item.id !== 'string' || !known.has(item.id)) continue;
    if (widgets.some((w) => w.id === item.id)) continue;
    widgets.push({
      id: item.id,
      visible: typeof item.visible === 'boolean' ? item.visible : known.get(item.id)!.visible,
      settings: isRecord(item.settings) ? item.settings : {},
    });
  }
  for (const w of catalog) {
    if (!widgets.some((entry) => entry.id === w.id)) widgets.push({ id: w.id, visible: w.visible, settings: {} });
  }
  return {
    theme: oneOf(doc.theme, THEMES, 'system'),
    name: typeof doc.name === 'string' ? doc.name.slice(0, 40) : '',
    clock24h: typeof doc.clock24h === 'boolean' ? doc.clock24h : true,
    engine: oneOf(doc.engine, ENGINES, 'google'),
    background: oneOf(doc.background, BACKGROUNDS, 'glow'),
    widgets,
    welcomed: typeof doc.welcomed === 'boolean' ? doc.welcomed : !fresh,
    hints: readHints(doc.hints, fresh),
  };
}

export function serializeSettings(doc: SettingsDoc): string {
  return JSON.stringify(doc);
}

/** Our edits since `base` laid over `theirs`, all three as stored settings strings. */
export function mergeSettingsText(
  base: string | null,
  mine: string,
  theirs: string,
  catalog: readonly WidgetDefault[],
): string {
  const read = (text: string | null) => parseSettings(text, catalog);
  return serializeSettings(readSettingsDoc(merge3(read(base), read(mine), read(theirs)), catalog));
}

/** Moves one widget a place up (-1) or down (+1); out-of-range moves change nothing. */
export function moveWidget(widgets: readonly WidgetEntry[], id: string, step: -1 | 1): WidgetEntry[] {
  const from = widgets.findIndex((w) => w.id === id);
  const to = from + step;
  if (from < 0 || to < 0 || to >= widgets.length) return [...widgets];
  const next = [...widgets];
  [next[from], next[to]] = [next[to], next[from]];
  return next;
}

/**
 * Puts one widget just before or after another (hidden widgets keep their
 * places among the rest); an unknown widget or itself as the mark changes nothing.
 */
export function placeWidget(
  widgets: readonly WidgetEntry[],
  id: string,
  markId: string,
  side: 'before' | 'after',
): WidgetEntry[] {
  return placeItem(widgets, id, markId, side);
}

/** One place earlier (-1) or later (+1) among the visible widgets; past either end changes nothing. */
export function stepVisibleWidget(widgets: readonly WidgetEntry[], id: string, step: -1 | 1): WidgetEntry[] {
  const shown = widgets.filter((w) => w.visible || w.id === id);
  const mark = shown[shown.findIndex((w) => w.id === id) + step];
  return mark ? placeWidget(widgets, id, mark.id, step < 0 ? 'before' : 'after') : [...widgets];
}
