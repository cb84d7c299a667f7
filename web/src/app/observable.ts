import { useEffect, useRef, useState } from 'preact/hooks';

export interface Observable<T> {
  get(): T;
  subscribe(listener: (value: T) => void): () => void;
}

/** A value that components can follow; the smallest store that does the job. */
export function createObservable<T>(initial: T) {
  let value = initial;
  const listeners = new Set<(value: T) => void>();
  return {
    get: () => value,
    set(next: T) {
      value = next;
      for (const listener of [...listeners]) listener(value);
    },
    subscribe(listener: (value: T) => void) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

export function useObservable<T>(source: Observable<T>): T {
  const [value, setValue] = useState(source.get());
  useEffect(() => {
    setValue(source.get());
    return source.subscribe(setValue);
  }, [source]);
  return value;
}

/**
 * One part of a value, for components that need only that part: they render
 * again when it changes, not on every change of the whole (a statistics tick).
 */
export function useSelected<T, S>(source: Observable<T>, select: (value: T) => S): S {
  // Callers pass a new function each render, often over their own props: the subscription
  // keeps the latest one, and the part returned is always the latest one's.
  const latest = useRef(select);
  latest.current = select;
  const [, setSelected] = useState(() => select(source.get()));
  useEffect(() => {
    setSelected(latest.current(source.get()));
    return source.subscribe((value) => setSelected(latest.current(value)));
  }, [source]);
  return select(source.get());
}
