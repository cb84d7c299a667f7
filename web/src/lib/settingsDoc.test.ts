import { describe, expect, it } from 'vitest';
import { moveWidget, parseSettings, placeWidget, serializeSettings, stepVisibleWidget } from './settingsDoc';

const CATALOG = [
  { id: 'system', visible: true },
  { id: 'links', visible: true },
  { id: 'notes', visible: false },
];

describe('parseSettings', () => {
  it('gives the defaults for missing or damaged text', () => {
    for (const text of [null, '', 'not json', '[1,2]', '"x"', 'null']) {
      expect(parseSettings(text, CATALOG)).toEqual({
        theme: 'system',
        name: '',
        clock24h: true,
        engine: 'google',
        background: 'glow',
        widgets: [
          { id: 'system', visible: true, settings: {} },
          { id: 'links', visible: true, settings: {} },
          { id: 'notes', visible: false, settings: {} },
        ],
        welcomed: false,
        hints: { move: true, sites: true },
      });
    }
  });

  it.each([
    ['a stored document from before the welcome', {}, true, {}],
    ['a first visit that edited before finishing the welcome', { welcomed: false }, false, {}],
    [
      'hints, some seen, one unknown',
      { hints: { move: false, sites: true, other: true } },
      true,
      { move: false, sites: true },
    ],
    ['damaged hints', { hints: { move: 'yes' } }, true, {}],
  ])('reads %s', (_name, stored, welcomed, hints) => {
    const doc = parseSettings(JSON.stringify(stored), CATALOG);
    expect(doc.welcomed).toBe(welcomed);
    expect(doc.hints).toEqual(hints);
  });

  it('keeps the stored order, drops unknown and repeated widgets and appends missing ones', () => {
    const stored = JSON.stringify({
      widgets: [
        { id: 'notes', visible: true, settings: { text: 'hi' } },
        { id: 'weather', visible: true },
        { id: 'system', visible: 'yes', settings: [1] },
        { id: 'notes', visible: false },
        'links',
      ],
    });
    expect(parseSettings(stored, CATALOG).widgets).toEqual([
      { id: 'notes', visible: true, settings: { text: 'hi' } },
      { id: 'system', visible: true, settings: {} },
      { id: 'links', visible: true, settings: {} },
    ]);
  });

  it.each([
    ['theme', 'dark', 'dark'],
    ['theme', 'purple', 'system'],
    ['engine', 'naver', 'naver'],
    ['engine', 'altavista', 'google'],
    ['clock24h', false, false],
    ['clock24h', 'no', true],
    ['name', '지민', '지민'],
    ['name', 12, ''],
  ])('reads %s = %j as %j', (key, value, expected) => {
    const doc = parseSettings(JSON.stringify({ [key]: value }), CATALOG);
    expect(doc[key as keyof typeof doc]).toEqual(expected);
  });

  it('reads back what it wrote', () => {
    const doc = parseSettings(
      JSON.stringify({ theme: 'dark', name: 'A', engine: 'bing', clock24h: false, background: 'wallpaper' }),
      CATALOG,
    );
    expect(parseSettings(serializeSettings(doc), CATALOG)).toEqual(doc);
  });
});

describe('moveWidget', () => {
  const widgets = parseSettings(null, CATALOG).widgets;
  const order = (list: { id: string }[]) => list.map((w) => w.id).join(',');

  it.each([
    ['links', -1, 'links,system,notes'],
    ['links', 1, 'system,notes,links'],
    ['system', -1, 'system,links,notes'],
    ['notes', 1, 'system,links,notes'],
    ['unknown', 1, 'system,links,notes'],
  ] as const)('moves %s by %d → %s', (id, step, expected) => {
    expect(order(moveWidget(widgets, id, step))).toBe(expected);
  });
});

describe('arranging on the page', () => {
  const entry = (id: string, visible = true) => ({ id, visible, settings: {} });
  const widgets = [entry('a'), entry('hidden', false), entry('b'), entry('c')];
  const order = (list: { id: string }[]) => list.map((w) => w.id).join(',');

  it.each([
    ['c', 'a', 'before', 'c,a,hidden,b'],
    ['a', 'c', 'after', 'hidden,b,c,a'],
    ['a', 'b', 'before', 'hidden,a,b,c'],
    ['a', 'a', 'after', 'a,hidden,b,c'],
    ['a', 'nowhere', 'after', 'a,hidden,b,c'],
  ] as const)('places %s %s… %s %s', (id, mark, side, expected) => {
    expect(order(placeWidget(widgets, id, mark, side))).toBe(expected);
  });

  it.each([
    ['b', -1, 'b,a,hidden,c'],
    ['a', 1, 'hidden,b,a,c'],
    ['a', -1, 'a,hidden,b,c'],
    ['c', 1, 'a,hidden,b,c'],
  ] as const)('steps %s by %d among the visible ones → %s', (id, step, expected) => {
    expect(order(stepVisibleWidget(widgets, id, step))).toBe(expected);
  });
});
