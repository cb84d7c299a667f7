import { isRecord } from './agentHttp';

export function deepEqual(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (Array.isArray(a) && Array.isArray(b)) return a.length === b.length && a.every((x, i) => deepEqual(x, b[i]));
  if (isRecord(a) && isRecord(b)) {
    const keys = Object.keys(a);
    return keys.length === Object.keys(b).length && keys.every((k) => k in b && deepEqual(a[k], b[k]));
  }
  return false;
}

type Keyed = Record<string, unknown> & { id: string };

/** A list whose items each carry a unique string id, like the widget list. */
function asKeyed(value: unknown): Keyed[] | null {
  if (!Array.isArray(value)) return null;
  const ids = new Set<string>();
  for (const item of value) {
    if (!isRecord(item) || typeof item.id !== 'string' || ids.has(item.id)) return null;
    ids.add(item.id);
  }
  return value as Keyed[];
}

function mergeKeyed(base: Keyed[], mine: Keyed[], theirs: Keyed[]): Keyed[] {
  const ids = (list: Keyed[]) => list.map((item) => item.id);
  const byId = (list: Keyed[]) => new Map(list.map((item) => [item.id, item]));
  const [b, m, t] = [byId(base), byId(mine), byId(theirs)];
  // Whoever moved things decides the order; items only the other side knows go last.
  const order = deepEqual(ids(mine), ids(base)) ? ids(theirs) : ids(mine);
  for (const id of [...ids(theirs), ...ids(mine)]) if (!order.includes(id) && !b.has(id)) order.push(id);
  const merged: Keyed[] = [];
  for (const id of order) {
    const value = merge3(b.get(id), m.get(id), t.get(id));
    if (isRecord(value)) merged.push(value as Keyed);
  }
  return merged;
}

/**
 * Three-way merge of JSON values: what this tab changed since `base` is laid
 * over `theirs`, the newest stored copy, so another tab's edits to other parts
 * survive. When both sides changed the same value, this tab's edit, the later
 * one, wins. Lists of items with ids are merged item by item.
 */
export function merge3(base: unknown, mine: unknown, theirs: unknown): unknown {
  if (deepEqual(mine, base)) return theirs;
  if (deepEqual(theirs, base)) return mine;
  if (isRecord(mine) && isRecord(theirs)) {
    const old = isRecord(base) ? base : {};
    const merged: Record<string, unknown> = {};
    for (const key of new Set([...Object.keys(theirs), ...Object.keys(mine)])) {
      const value = merge3(old[key], mine[key], theirs[key]);
      if (value !== undefined) merged[key] = value;
    }
    return merged;
  }
  const [b, m, t] = [asKeyed(base), asKeyed(mine), asKeyed(theirs)];
  if (m && t) return mergeKeyed(b ?? [], m, t);
  return mine;
}

/** The keys of `next` whose values differ from `current`: what an edit really changed. */
export function changedKeys(current: Record<string, unknown>, next: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.entries(next).filter(([key, value]) => !deepEqual(current[key], value)));
}
