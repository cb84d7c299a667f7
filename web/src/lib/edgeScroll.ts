/** How near the window's top or bottom edge a dragged card starts the page scrolling. */
export const SCROLL_EDGE_PX = 72;
/** The most the page scrolls in one frame, with the pointer at the very edge or past it. */
export const SCROLL_MAX_PX = 28;

/**
 * How far to scroll the page this frame for a pointer at `y` in a window
 * `height` high: nothing away from the edges, faster the nearer the edge,
 * upward (negative) at the top.
 */
export function edgeScrollStep(y: number, height: number): number {
  const depth = (into: number) => Math.min(1, Math.max(0, (SCROLL_EDGE_PX - into) / SCROLL_EDGE_PX));
  const up = depth(y);
  const down = depth(height - y);
  if (up > 0 && up >= down) return -Math.ceil(up * SCROLL_MAX_PX);
  if (down > 0) return Math.ceil(down * SCROLL_MAX_PX);
  return 0;
}
