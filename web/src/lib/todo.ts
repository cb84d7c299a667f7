import { isRecord } from './agentHttp';

export interface Todo {
  /** Stable across edits, so tabs that change different items merge item by item. */
  id: string;
  text: string;
  done: boolean;
}

export const MAX_TODOS = 100;
export const MAX_TODO_TEXT = 200;

/** The stored list; damaged items are dropped, repeated ids keep their first item. */
export function readTodos(raw: unknown): Todo[] {
  if (!Array.isArray(raw)) return [];
  const seen = new Set<string>();
  const list: Todo[] = [];
  for (const item of raw) {
    if (
      !isRecord(item) ||
      typeof item.id !== 'string' ||
      !item.id ||
      seen.has(item.id) ||
      typeof item.text !== 'string'
    )
      continue;
    const text = item.text.trim().slice(0, MAX_TODO_TEXT);
    if (!text) continue;
    seen.add(item.id);
    list.push({ id: item.id, text, done: item.done === true });
    if (list.length === MAX_TODOS) break;
  }
  return list;
}

export function newTodoId(now = Date.now(), random = Math.random): string {
  return `${now.toString(36)}${Math.floor(random() * 36 ** 4).toString(36)}`;
}

/** The list with a new item last, or null when the text is empty or the list is full. */
export function addTodo(list: readonly Todo[], text: string, id: string): Todo[] | null {
  const clean = text.trim().slice(0, MAX_TODO_TEXT);
  if (!clean || list.length >= MAX_TODOS) return null;
  return [...list, { id, text: clean, done: false }];
}

export function setDone(list: readonly Todo[], id: string, done: boolean): Todo[] {
  return list.map((t) => (t.id === id ? { ...t, done } : t));
}

/** One item a place up (-1) or down (+1); a move past either end changes nothing. */
export function moveTodo(list: readonly Todo[], id: string, step: -1 | 1): Todo[] {
  const from = list.findIndex((t) => t.id === id);
  const to = from + step;
  if (from < 0 || to < 0 || to >= list.length) return [...list];
  const next = [...list];
  [next[from], next[to]] = [next[to], next[from]];
  return next;
}

export function removeTodo(list: readonly Todo[], id: string): Todo[] {
  return list.filter((t) => t.id !== id);
}

export function clearDone(list: readonly Todo[]): Todo[] {
  return list.filter((t) => !t.done);
}
