import { useEffect, useRef } from 'preact/hooks';

/** The grid's row unit in pixels; a card spans as many as its height needs. */
const ROW_PX = 4;
const GAP_PX = 16;

/**
 * Lets each card of a grid take its own height instead of the tallest in its
 * row: the grid has tiny rows and every card spans just enough of them, kept up
 * to date as cards grow and shrink.
 */
export function useMasonry() {
  const grid = useRef<HTMLElement>(null);
  useEffect(() => {
    const el = grid.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const fit = (card: Element) => {
      const height = card.getBoundingClientRect().height;
      (card as HTMLElement).style.gridRowEnd = `span ${Math.max(1, Math.ceil((height + GAP_PX) / ROW_PX))}`;
    };
    const sizes = new ResizeObserver((entries) => entries.forEach((e) => fit(e.target)));
    const watch = () => {
      sizes.disconnect();
      for (const card of el.children) sizes.observe(card);
    };
    const added = new MutationObserver(watch);
    added.observe(el, { childList: true });
    watch();
    el.classList.add('masonry');
    return () => {
      sizes.disconnect();
      added.disconnect();
    };
  }, []);
  return grid;
}
