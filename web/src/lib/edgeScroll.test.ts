import { describe, expect, it } from 'vitest';
import { edgeScrollStep, SCROLL_EDGE_PX, SCROLL_MAX_PX } from './edgeScroll';

describe('edgeScrollStep', () => {
  const height = 800;
  it.each([
    ['the middle of the window', 400, 0],
    ['just outside the top band', SCROLL_EDGE_PX, 0],
    ['half way into the top band', SCROLL_EDGE_PX / 2, -SCROLL_MAX_PX / 2],
    ['the top edge', 0, -SCROLL_MAX_PX],
    ['above the window', -50, -SCROLL_MAX_PX],
    ['half way into the bottom band', height - SCROLL_EDGE_PX / 2, SCROLL_MAX_PX / 2],
    ['below the window', height + 50, SCROLL_MAX_PX],
  ])('%s', (_name, y, step) => {
    expect(edgeScrollStep(y, height)).toBe(step);
  });
});
