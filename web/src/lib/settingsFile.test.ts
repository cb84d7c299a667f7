import { describe, expect, it } from 'vitest';
import { parseSettings, serializeSettings } from './settingsDoc';
import { exportFileName, exportText, MAX_DEPTH, MAX_STORED_BYTES, readImport } from './settingsFile';

const CATALOG = [
  { id: 'system', visible: true },
  { id: 'notes', visible: true },
];
const doc = parseSettings(
  JSON.stringify({
    theme: 'dark',
    name: '하늘',
    background: 'forest',
    widgets: [{ id: 'notes', visible: true, settings: { text: '메모' } }],
  }),
  CATALOG,
);
const file = (settings: unknown) => JSON.stringify({ kind: 'hubora-settings', version: 1, settings });

describe('settings files', () => {
  it('read back exactly what was exported', () => {
    const back = readImport(exportText(doc, new Date()), CATALOG);
    expect(back).toEqual({ ok: true, doc, unknownWidgets: 0 });
    expect(back.ok && serializeSettings(back.doc)).toBe(serializeSettings(doc));
  });

  it('are named for the day they were made', () => {
    expect(exportFileName(new Date(2026, 0, 5))).toBe('hubora-settings-2026-01-05.json');
  });

  it('count widgets this page does not have, to say they are left out', () => {
    const back = readImport(file({ widgets: [{ id: 'notes' }, { id: 'from-a-newer-page', visible: true }] }), CATALOG);
    expect(back.ok && back.unknownWidgets).toBe(1);
  });

  const nested = (levels: number) => '['.repeat(levels) + ']'.repeat(levels);
  it.each([
    ['text that is not JSON', '{"kind":', 'JSON 파일이 아닙니다'],
    ['another JSON file', '{"widgets":[]}', 'Hubora 설정 파일이 아닙니다'],
    ['a bare settings list', '[]', 'Hubora 설정 파일이 아닙니다'],
    ['an unknown theme', file({ theme: 'pink' }), '‘테마’ 설정 값이 올바르지 않습니다'],
    ['a name that is not text', file({ name: 7 }), '‘이름’ 설정 값이 올바르지 않습니다'],
    ['a clock setting that is not on or off', file({ clock24h: 'yes' }), '‘24시간 시계’ 설정 값이 올바르지 않습니다'],
    ['an unknown search engine', file({ engine: 'yahoo' }), '‘검색 엔진’ 설정 값이 올바르지 않습니다'],
    ['an unknown background', file({ background: 'red' }), '‘배경’ 설정 값이 올바르지 않습니다'],
    ['a widget list that is an object', file({ widgets: {} }), '위젯 목록이 올바르지 않습니다'],
    ['a widget without an id', file({ widgets: [{ visible: true }] }), '위젯 목록에 잘못된 항목이 있습니다'],
    [
      'a widget listed twice',
      file({ widgets: [{ id: 'notes' }, { id: 'notes' }] }),
      '위젯 목록에 잘못된 항목이 있습니다',
    ],
    [
      'widget settings that are text',
      file({ widgets: [{ id: 'notes', settings: 'x' }] }),
      '위젯 목록에 잘못된 항목이 있습니다',
    ],
    [
      'nesting past the agent’s limit',
      file({ widgets: [{ id: 'notes', settings: { deep: JSON.parse(nested(MAX_DEPTH)) } }] }),
      `${MAX_DEPTH}단계보다 깊이 중첩되어 있습니다`,
    ],
  ])('refuse %s', (_, text, reason) => {
    expect(readImport(text, CATALOG)).toEqual({ ok: false, reason });
  });

  it('refuse what the agent could not store', () => {
    const big = file({ widgets: [{ id: 'notes', settings: { text: 'x'.repeat(MAX_STORED_BYTES) } }] });
    expect(readImport(big, CATALOG)).toEqual({ ok: false, reason: '파일이 8 MB보다 큽니다' });
    // Quotes grow when the settings are written as one string inside the stored document.
    const quotes = file({ widgets: [{ id: 'notes', settings: { text: '"'.repeat(MAX_STORED_BYTES / 2 - 200) } }] });
    expect(readImport(quotes, CATALOG)).toEqual({ ok: false, reason: '설정이 8 MB보다 큽니다' });
  });
});
