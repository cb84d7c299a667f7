import { useEffect, useRef, useState } from 'preact/hooks';
import { withParticle } from '../lib/format';
import { placeItem, placeText, stepItem, type Side } from '../lib/order';

/** Where a dragged row would land: before or after the row under the pointer. */
export interface RowDrop {
  id: string;
  side: Side;
}

/**
 * Reordering the rows of one list the way cards are moved on the page: a grip
 * per row is dragged with a pointer, or picked up with Space or Enter, moved
 * with the arrow keys and put down again (Escape, or leaving by Tab, puts it
 * back). Each step is said in `said` for a live region. Rows carry
 * `data-row-id`; their grips the class `row-grip`.
 */
export function useReorder<T extends { id: string }>({
  items,
  titleOf,
  onOrder,
}: {
  items: readonly T[];
  titleOf: (item: T) => string;
  onOrder: (next: T[]) => void;
}) {
  const list = useRef<HTMLOListElement>(null);
  const [moving, setMoving] = useState<string | null>(null);
  const [drop, setDrop] = useState<RowDrop | null>(null);
  const [said, setSaid] = useState('');
  const before = useRef<T[] | null>(null);
  const byKeys = useRef(false);
  const ids = items.map((item) => item.id);
  const title = (id: string) => {
    const item = items.find((i) => i.id === id);
    return item ? titleOf(item) : '';
  };
  const where = (order: readonly T[], id: string) =>
    placeText(
      order.map((i) => i.id),
      id,
    );

  const end = () => {
    setMoving(null);
    setDrop(null);
    before.current = null;
    byKeys.current = false;
  };

  // Moving a row moves its element, which loses the keyboard on the way: the grip takes it back.
  const rowsKey = ids.join('\n');
  useEffect(() => {
    if (moving && byKeys.current)
      list.current?.querySelector<HTMLElement>(`[data-row-id="${CSS.escape(moving)}"] .row-grip`)?.focus();
  }, [rowsKey, moving]);

  const rowAt = (x: number, y: number, id: string): RowDrop | null => {
    const row = document.elementFromPoint(x, y)?.closest<HTMLElement>('[data-row-id]');
    const mark = row?.dataset.rowId;
    if (!row || !mark || mark === id || !list.current?.contains(row)) return null;
    const box = row.getBoundingClientRect();
    return { id: mark, side: y < box.top + box.height / 2 ? 'before' : 'after' };
  };

  const gripProps = (id: string) => ({
    'aria-pressed': moving === id,
    onKeyDown(event: KeyboardEvent) {
      const key = event.key;
      if (key === ' ' || key === 'Enter') {
        event.preventDefault();
        if (moving === id) {
          setSaid(`${title(id)}: ${where(items, id)}에 놓았습니다.`);
          end();
        } else {
          before.current = [...items];
          byKeys.current = true;
          setMoving(id);
          setSaid(
            `${withParticle(title(id), '을/를')} 잡았습니다. 지금 ${where(items, id)}입니다. 화살표 키로 옮기고 스페이스 키로 놓으세요.`,
          );
        }
        return;
      }
      if (moving !== id) return;
      const step = key === 'ArrowUp' || key === 'ArrowLeft' ? -1 : key === 'ArrowDown' || key === 'ArrowRight' ? 1 : 0;
      if (step) {
        event.preventDefault();
        const next = stepItem(items, id, step);
        onOrder(next);
        setSaid(`${title(id)}: ${where(next, id)}`);
      } else if (key === 'Escape' || key === 'Tab') {
        if (key === 'Escape') event.preventDefault();
        const saved = before.current;
        if (saved) onOrder(saved);
        setSaid(`옮기기를 취소했습니다. ${title(id)}: ${where(saved ?? items, id)}`);
        end();
      }
    },
    onPointerDown(event: PointerEvent) {
      if (event.button !== 0) return;
      event.preventDefault();
      const grip = event.currentTarget as HTMLElement;
      grip.setPointerCapture(event.pointerId);
      grip.focus();
      byKeys.current = false;
      setMoving(id);
    },
    onPointerMove(event: PointerEvent) {
      if (moving !== id || byKeys.current) return;
      const next = rowAt(event.clientX, event.clientY, id);
      setDrop((old) => (old?.id === next?.id && old?.side === next?.side ? old : next));
    },
    onPointerUp(event: PointerEvent) {
      if (moving !== id || byKeys.current) return;
      const target = rowAt(event.clientX, event.clientY, id);
      if (target) {
        const next = placeItem(items, id, target.id, target.side);
        onOrder(next);
        setSaid(`${title(id)}: ${where(next, id)}에 놓았습니다.`);
      }
      end();
    },
    onPointerCancel: end,
  });

  return { list, moving, drop, said, gripProps };
}
