/** Lists of items that each carry a unique id, reordered by the user. */

export type Side = 'before' | 'after';

/**
 * Puts one item just before or after another; an unknown item, or itself as
 * the mark, changes nothing.
 */
export function placeItem<T extends { id: string }>(list: readonly T[], id: string, markId: string, side: Side): T[] {
  const moving = list.find((item) => item.id === id);
  if (!moving || id === markId || !list.some((item) => item.id === markId)) return [...list];
  const rest = list.filter((item) => item.id !== id);
  const at = rest.findIndex((item) => item.id === markId) + (side === 'after' ? 1 : 0);
  return [...rest.slice(0, at), moving, ...rest.slice(at)];
}

/** One place earlier (-1) or later (+1); past either end changes nothing. */
export function stepItem<T extends { id: string }>(list: readonly T[], id: string, step: -1 | 1): T[] {
  const mark = list[list.findIndex((item) => item.id === id) + step];
  return mark ? placeItem(list, id, mark.id, step < 0 ? 'before' : 'after') : [...list];
}

/** "6개 중 2번째": where an item stands, as the page says it to screen readers. */
export function placeText(ids: readonly string[], id: string): string {
  return `${ids.length}개 중 ${ids.indexOf(id) + 1}번째`;
}
