import { describe, expect, it } from 'vitest';
import { keptOffset } from './keptCaret';

describe('keptOffset', () => {
  it.each([
    ['a change after the caret', 'hello world', 'hello world!', 5, 5],
    ['a change before the caret', 'hello world', 'oh, hello world', 5, 9],
    ['text removed before the caret', 'hello world', 'world', 8, 2],
    ['the caret at the very end, text added before', 'abc', 'xabc', 3, 4],
    ['both sides changed', 'abcdef', 'xyz', 4, 3],
    ['everything removed', 'abc', '', 2, 0],
  ])('%s', (_name, before, after, at, expected) => {
    expect(keptOffset(before, after, at)).toBe(expected);
  });
});
