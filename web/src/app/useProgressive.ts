import { useEffect, useState } from 'preact/hooks';

/**
 * How many of `total` items to render now: `first` at once, then `step` more
 * after each painted frame, so building the whole page is never one long task
 * that holds up the first paint and the first click. Waiting for the frame, not
 * just the next task, keeps one step's layout (in a new tab, its fonts' look-ups)
 * out of the next step's frame; a tab in the background paints no frames, so a
 * short timer carries the steps on there.
 */
export function useProgressive(total: number, first = 1, step = 1): number {
  const [count, setCount] = useState(first);
  useEffect(() => {
    if (count >= total) return;
    let timer = 0;
    const next = () => {
      cancelAnimationFrame(frame);
      clearTimeout(fallback);
      timer = window.setTimeout(() => setCount((c) => c + step));
    };
    const frame = requestAnimationFrame(next);
    const fallback = window.setTimeout(next, 100);
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(fallback);
      clearTimeout(timer);
    };
  }, [count, total, step]);
  return Math.min(count, total);
}
