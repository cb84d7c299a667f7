import { useEffect, useRef } from 'preact/hooks';

/** The grid's row unit in pixels; a card spans as many as its height needs. */
const ROW_PX = 4;
const GAP_PX = 16;

/** A card's height as the observer reports it, so fitting never forces a layout of its own. */
function observedHeight(entry: ResizeObserverEntry): number {
  const box = entry.borderBoxSize?.[0];
  return box ? box.blockSize : entry.target.getBoundingClientRect().height;
}

/**
 * Lets each card of a grid take its own height instead of the tallest in its
 * row: the grid has tiny rows and every card spans just enough of them, kept up
 * to date as cards grow and shrink. Heights come from the observer's entries
 * and all spans are written after all are read: reading a card's height after
 * writing another's would lay the page out once per card.
 */
export function useMasonry() {
  const grid = useRef<HTMLElement>(null);
  useEffect(() => {
    const el = grid.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const sizes = new ResizeObserver((entries) => {
      const spans = entries.map((e) => Math.max(1, Math.ceil((observedHeight(e) + GAP_PX) / ROW_PX)));
      entries.forEach((e, i) => ((e.target as HTMLElement).style.gridRowEnd = `span ${spans[i]}`));
    });
    // Only cards that come or go change what is watched: watching a card anew
    // would report every card again.
    const watch = (node: Node) => node instanceof Element && sizes.observe(node, { box: 'border-box' });
    const added = new MutationObserver((records) => {
      for (const record of records) {
        record.removedNodes.forEach((node) => node instanceof Element && sizes.unobserve(node));
        record.addedNodes.forEach(watch);
      }
    });
    added.observe(el, { childList: true });
    el.childNodes.forEach(watch);
    el.classList.add('masonry');
    return () => {
      sizes.disconnect();
      added.disconnect();
    };
  }, []);
  return grid;
}
