import { describe, expect, it } from 'vitest';
import { arrowTarget } from './rovingFocus';

describe('arrowTarget', () => {
  // Three to-dos of four controls each (the middle one's "up" and the last one's "down" may be
  // missing when disabled, so rows differ in width).
  const todos = [4, 3, 3];
  it.each([
    ['down keeps the column', todos, 0, 2, 'ArrowDown', { row: 1, cell: 2 }],
    ['down into a narrower row lands on its last control', [4, 2], 0, 3, 'ArrowDown', { row: 1, cell: 1 }],
    ['up from the first row stays', todos, 0, 1, 'ArrowUp', null],
    ['right walks the row', todos, 1, 0, 'ArrowRight', { row: 1, cell: 1 }],
    ['right stops at the row end', todos, 1, 2, 'ArrowRight', null],
    ['left stops at the row start', todos, 1, 0, 'ArrowLeft', null],
    ['Home and End go to the ends', todos, 1, 2, 'End', { row: 2, cell: 0 }],
    ['Home', todos, 2, 1, 'Home', { row: 0, cell: 0 }],
    ['tiles: right is the next tile', [1, 1, 1], 0, 0, 'ArrowRight', { row: 1, cell: 0 }],
    ['tiles: left from the first stays', [1, 1, 1], 0, 0, 'ArrowLeft', null],
    ['other keys are left alone', todos, 0, 0, 'Enter', null],
  ])('%s', (_name, widths, row, cell, key, expected) => {
    expect(arrowTarget(widths, row, cell, key)).toEqual(expected);
  });
});
