import { useEffect, useRef, useState } from 'preact/hooks';
import { edgeScrollStep } from '../lib/edgeScroll';
import { placeText } from '../lib/order';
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
 * A picture of the card that follows the pointer while it is dragged. It is a
 * copy no one can reach (inert, hidden from screen readers, without ids).
 */
function pictureOf(card: HTMLElement, x: number, y: number) {
  const box = card.getBoundingClientRect();
  const picture = card.cloneNode(true) as HTMLElement;
  for (const el of [picture, ...picture.querySelectorAll('[id]')]) el.removeAttribute('id');
  picture.classList.add('drag-picture');
  picture.setAttribute('aria-hidden', 'true');
  picture.inert = true;
  picture.style.width = `${box.width}px`;
  const [dx, dy] = [x - box.left, y - box.top];
  const follow = (px: number, py: number) => {
    picture.style.transform = `translate(${px - dx}px, ${py - dy}px)`;
  };
  follow(x, y);
  document.body.append(picture);
  return { follow, remove: () => picture.remove() };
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
  // The pointer drag in progress: where the pointer is, the picture, the scrolling frame.
  const drag = useRef<{
    id: string;
    x: number;
    y: number;
    picture: ReturnType<typeof pictureOf> | null;
    frame: number;
  } | null>(null);

  const setOrder = (order: (list: WidgetEntry[]) => WidgetEntry[]) =>
    settings.update((doc) => ({ ...doc, widgets: order(doc.widgets) }));
  const place = (id: string) =>
    placeText(
      settings
        .get()
        .widgets.filter((w) => w.visible)
        .map((w) => w.id),
      id,
    );
  const endDrag = () => {
    const d = drag.current;
    if (!d) return;
    cancelAnimationFrame(d.frame);
    d.picture?.remove();
    drag.current = null;
  };
  const end = () => {
    endDrag();
    setMoving(null);
    setDrop(null);
    before.current = null;
    byKeys.current = false;
  };

  // A drag cut short by the page going away leaves no picture or scrolling behind.
  useEffect(() => endDrag, []);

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
    const card = grip.closest<HTMLElement>('[data-widget]');
    const picture = card ? pictureOf(card, event.clientX, event.clientY) : null;
    drag.current = { id, x: event.clientX, y: event.clientY, picture, frame: 0 };
    // Near the window's edge the page scrolls, frame by frame, so a card reaches any place.
    const scroll = () => {
      const d = drag.current;
      if (!d) return;
      const step = edgeScrollStep(d.y, window.innerHeight);
      if (step !== 0) {
        window.scrollBy(0, step);
        aim(d.id, d.x, d.y);
      }
      d.frame = requestAnimationFrame(scroll);
    };
    drag.current.frame = requestAnimationFrame(scroll);
  };
  const aim = (id: string, x: number, y: number) => {
    const next = dropAt(x, y, id);
    setDrop((old) => (old?.id === next?.id && old?.side === next?.side ? old : next));
  };
  const onPointerMove = (id: string) => (event: PointerEvent) => {
    if (moving !== id) return;
    const d = drag.current;
    if (d) {
      d.x = event.clientX;
      d.y = event.clientY;
      d.picture?.follow(event.clientX, event.clientY);
    }
    aim(id, event.clientX, event.clientY);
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
