import { describe, expect, it } from 'vitest';
import { merge3 } from './settingsMerge';

const w = (id: string, settings: Record<string, unknown> = {}, visible = true) => ({ id, visible, settings });

describe('three-way merge of settings', () => {
  it.each([
    ['another tab changed one field, we another', { a: 1, b: 1 }, { a: 2, b: 1 }, { a: 1, b: 3 }, { a: 2, b: 3 }],
    ['both changed the same field: ours is the later edit', { a: 1 }, { a: 2 }, { a: 3 }, { a: 2 }],
    ['we removed a field the other side left alone', { a: 1, b: 1 }, { a: 1 }, { a: 1, b: 1 }, { a: 1 }],
    ['the other side added a field', { a: 1 }, { a: 2 }, { a: 1, n: 'x' }, { a: 2, n: 'x' }],
    [
      'nested objects merge key by key',
      { s: { t: 'memo', z: 1 } },
      { s: { t: 'memo!', z: 1 } },
      { s: { t: 'memo', z: 2 } },
      { s: { t: 'memo!', z: 2 } },
    ],
    ['plain lists are values', { l: [1, 2] }, { l: [1] }, { l: [1, 2, 3] }, { l: [1] }],
  ])('%s', (_name, base, mine, theirs, merged) => {
    expect(merge3(base, mine, theirs)).toEqual(merged);
  });

  it('merges widget lists item by item and keeps the order whoever moved them chose', () => {
    const base = [w('a'), w('b'), w('c')];
    const mine = [w('a', { text: 'memo' }), w('b'), w('c')];
    const theirs = [w('c'), w('a'), w('b', {}, false)];
    expect(merge3(base, mine, theirs)).toEqual([w('c'), w('a', { text: 'memo' }), w('b', {}, false)]);
    const moved = [w('b'), w('a'), w('c')];
    expect(merge3(base, moved, [w('a'), w('b'), w('c', { x: 1 })])).toEqual([w('b'), w('a'), w('c', { x: 1 })]);
  });
});
