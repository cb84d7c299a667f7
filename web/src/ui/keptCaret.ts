import { useLayoutEffect, useRef } from 'preact/hooks';

/**
 * Where a caret at `at` in `before` belongs once the text became `after`
 * through someone else's edit: it stays put when the change lies after it, and
 * keeps its distance from the end when the change lies before it.
 */
export function keptOffset(before: string, after: string, at: number): number {
  if (after.startsWith(before.slice(0, at))) return at;
  const tail = before.length - at;
  if (after.endsWith(before.slice(at))) return Math.max(0, after.length - tail);
  return Math.min(at, after.length);
}

/**
 * A text field whose value also changes from elsewhere (another tab, another
 * browser). Setting the value by the usual prop would throw the caret of
 * someone typing to the end; this writes it only when it differs and puts the
 * selection back where it belongs.
 */
export function useKeptCaret<T extends HTMLTextAreaElement | HTMLInputElement>(text: string) {
  const ref = useRef<T>(null);
  useLayoutEffect(() => {
    const field = ref.current;
    if (!field || field.value === text) return;
    const before = field.value;
    const focused = field.ownerDocument.activeElement === field;
    const [start, end] = [field.selectionStart ?? 0, field.selectionEnd ?? 0];
    field.value = text;
    if (focused) field.setSelectionRange(keptOffset(before, text, start), keptOffset(before, text, end));
  }, [text]);
  return ref;
}
