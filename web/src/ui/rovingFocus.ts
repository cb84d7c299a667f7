import { useLayoutEffect, useRef } from 'preact/hooks';

const FOCUSABLE = 'a[href], button:not(:disabled), input:not(:disabled)';

/** Where an arrow key moves from row `row`, cell `cell` of rows with `widths` cells each. */
export function arrowTarget(
  widths: readonly number[],
  row: number,
  cell: number,
  key: string,
): { row: number; cell: number } | null {
  const last = widths.length - 1;
  const single = widths[row] === 1;
  // In a list of single items every arrow walks the list, as in a wrapped grid of tiles.
  const step = { ArrowUp: -1, ArrowDown: 1, ArrowLeft: single ? -1 : 0, ArrowRight: single ? 1 : 0 }[key];
  if (key === 'Home') return { row: 0, cell: 0 };
  if (key === 'End') return { row: last, cell: 0 };
  if (step === undefined) return null;
  if (step !== 0) {
    const next = row + step;
    if (next < 0 || next > last) return null;
    return { row: next, cell: Math.min(cell, widths[next] - 1) };
  }
  const across = cell + (key === 'ArrowLeft' ? -1 : 1);
  return across < 0 || across >= widths[row] ? null : { row, cell: across };
}

/**
 * One tab stop for a whole list: Tab enters it at the item last used and leaves
 * it, arrow keys move inside (up and down between items, left and right between
 * an item's own buttons), Home and End go to the ends. Keyboard users then cross
 * a card in one or two stops instead of one per button.
 */
export function useRovingFocus<T extends HTMLElement>(rowSelector: string) {
  const ref = useRef<T>(null);
  const current = useRef<Element | null>(null);
  const rowsNow = () =>
    [...(ref.current?.querySelectorAll(rowSelector) ?? [])]
      .map((row) => [...row.querySelectorAll<HTMLElement>(FOCUSABLE)])
      .filter((row) => row.length > 0);
  const settle = (cells: HTMLElement[]) => {
    for (const cell of cells) cell.tabIndex = cell === current.current ? 0 : -1;
  };
  useLayoutEffect(() => {
    const cells = rowsNow().flat();
    if (!cells.includes(current.current as HTMLElement)) current.current = cells[0] ?? null;
    settle(cells);
  });
  return {
    ref,
    onFocusCapture(event: FocusEvent) {
      const cells = rowsNow().flat();
      if (!cells.includes(event.target as HTMLElement)) return;
      current.current = event.target as Element;
      settle(cells);
    },
    onKeyDown(event: KeyboardEvent) {
      if (event.altKey || event.ctrlKey || event.metaKey || event.defaultPrevented) return;
      const rows = rowsNow();
      const row = rows.findIndex((r) => r.includes(event.target as HTMLElement));
      if (row < 0) return;
      const widths = rows.map((r) => r.length);
      const target = arrowTarget(widths, row, rows[row].indexOf(event.target as HTMLElement), event.key);
      if (!target) return;
      event.preventDefault();
      rows[target.row][target.cell].focus();
    },
  };
}
