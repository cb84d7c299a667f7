import { useEffect, useState } from 'preact/hooks';

/**
 * How many of `total` items to render now: a few at once, then a handful more
 * in each following task, so building the whole page is never one long task
 * that holds up the first paint and the first click.
 */
export function useProgressive(total: number, first = 1, step = 1): number {
  const [count, setCount] = useState(first);
  useEffect(() => {
    if (count >= total) return;
    const timer = setTimeout(() => setCount((c) => c + step));
    return () => clearTimeout(timer);
  }, [count, total]);
  return Math.min(count, total);
}
