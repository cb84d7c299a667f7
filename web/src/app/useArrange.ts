import { useEffect, useRef, useState } from 'preact/hooks';
import { placeWidget, stepVisibleWidget, type WidgetEntry } from '../lib/settingsDoc';
import { widgetById } from '../widgets/registry';
import { useServices } from './services';

export type Side = 'before' | 'after';

interface Drop {
  id: string;
  side: Side;
}

/** What a card's grip needs: its handlers and how its card looks while it is moved. */
export interface Arranging {
  /** The widget being moved, by pointer or keyboard, or null. */
  moving: string | null;
  drop: Drop | null;
  /** Words for screen readers about the latest step. */
  said: string;
  gripProps: (id: string) => Record<string, unknown>;
}

const titleOf = (id: string) => widgetById(id)?.title ?? id;

/** The card under a point and which half of it the point is in, for the drop line. */
function dropAt(x: number, y: number, moving: string): Drop | null {
  const card = document.elementFromPoint(x, y)?.closest<HTMLElement>('[data-widget]');
  const id = card?.dataset.widget;
  if (!card || !id || id === moving || !widgetById(id)) return null;
  const box = card.getBoundingClientRect();
  return { id, side: y < box.top + box.height / 2 ? 'before' : 'after' };
}

/**
 * Moving cards on the page. A grip in each card's title can be dragged with a
 * pointer onto another card, or picked up with Space or Enter, moved with the
 * arrow keys and put down again (Escape puts everything back). Every step is
 * said to screen readers; the order is stored like any other setting.
 */
export function useArrange(widgets: WidgetEntry[]): Arranging {
  const { settings } = useServices();
  const [moving, setMoving] = useState<string | null>(null);
  const [drop, setDrop] = useState<Drop | null>(null);
  const [said, setSaid] = useState('');
  const before = useRef<WidgetEntry[] | null>(null);
  const byKeys = useRef(false);

  const setOrder = (order: (list: WidgetEntry[]) => WidgetEntry[]) =>
    settings.update((doc) => ({ ...doc, widgets: order(doc.widgets) }));
  const place = (id: string) => {
    const shown = settings.get().widgets.filter((w) => w.visible);
    return `${shown.length}개 중 ${shown.findIndex((w) => w.id === id) + 1}번째`;
  };
  const end = () => {
    setMoving(null);
    setDrop(null);
    before.current = null;
    byKeys.current = false;
  };

  // A moved card's grip keeps the keyboard: moving the card may take focus away from it.
  useEffect(() => {
    if (moving && byKeys.current) document.querySelector<HTMLElement>(`[data-widget="${moving}"] .drag-grip`)?.focus();
  }, [widgets, moving]);

  const onKeyDown = (id: string) => (event: KeyboardEvent) => {
    const key = event.key;
    if (key === ' ' || key === 'Enter') {
      event.preventDefault();
      if (moving === id) {
        setSaid(`${titleOf(id)} 위젯을 ${place(id)} 자리에 놓았습니다.`);
        end();
      } else {
        before.current = settings.get().widgets;
        byKeys.current = true;
        setMoving(id);
        setSaid(
          `${titleOf(id)} 위젯을 잡았습니다. 지금 ${place(id)}입니다. 화살표 키로 옮기고 스페이스 키로 놓으세요. 취소는 Esc.`,
        );
      }
      return;
    }
    if (moving !== id) return;
    const step = key === 'ArrowUp' || key === 'ArrowLeft' ? -1 : key === 'ArrowDown' || key === 'ArrowRight' ? 1 : 0;
    if (step) {
      event.preventDefault();
      setOrder((list) => stepVisibleWidget(list, id, step));
      setSaid(`${titleOf(id)}: ${place(id)}`);
    } else if (key === 'Escape' || key === 'Tab') {
      if (key === 'Escape') event.preventDefault();
      const saved = before.current;
      if (saved) setOrder(() => saved);
      setSaid(`옮기기를 취소했습니다. ${titleOf(id)} 위젯은 ${place(id)}에 있습니다.`);
      end();
    }
  };

  const onPointerDown = (id: string) => (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const grip = event.currentTarget as HTMLElement;
    grip.setPointerCapture(event.pointerId);
    // The grip takes the keyboard as well, so Escape can call the drag off.
    grip.focus();
    before.current = settings.get().widgets;
    byKeys.current = false;
    setMoving(id);
    setSaid(`${titleOf(id)} 위젯을 옮기는 중입니다.`);
  };
  const onPointerMove = (id: string) => (event: PointerEvent) => {
    if (moving !== id) return;
    const next = dropAt(event.clientX, event.clientY, id);
    setDrop((old) => (old?.id === next?.id && old?.side === next?.side ? old : next));
  };
  const onPointerUp = (id: string) => (event: PointerEvent) => {
    if (moving !== id) return;
    const target = dropAt(event.clientX, event.clientY, id);
    if (target) {
      setOrder((list) => placeWidget(list, id, target.id, target.side));
      setSaid(`${titleOf(id)} 위젯을 ${place(id)} 자리에 놓았습니다.`);
    }
    end();
  };

  return {
    moving,
    drop,
    said,
    gripProps: (id) => ({
      onKeyDown: onKeyDown(id),
      onPointerDown: onPointerDown(id),
      onPointerMove: onPointerMove(id),
      onPointerUp: onPointerUp(id),
      onPointerCancel: end,
      'aria-pressed': moving === id,
    }),
  };
}
