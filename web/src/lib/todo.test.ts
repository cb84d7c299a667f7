import { describe, expect, it } from 'vitest';
import { addTodo, clearDone, MAX_TODOS, moveTodo, newTodoId, readTodos, removeTodo, setDone, type Todo } from './todo';

const list: Todo[] = [
  { id: 'a', text: '우유 사기', done: false },
  { id: 'b', text: '보고서 보내기', done: true },
  { id: 'c', text: '운동', done: false },
];

describe('readTodos', () => {
  it('keeps good items and drops damaged or repeated ones', () => {
    const stored = [
      list[0],
      { id: 'a', text: '또', done: false },
      { id: 'x', text: '  ' },
      { text: 'no id' },
      null,
      { id: 'b', text: ' 보고서 보내기 ', done: 'yes' },
    ];
    expect(readTodos(stored)).toEqual([list[0], { id: 'b', text: '보고서 보내기', done: false }]);
    expect(readTodos({})).toEqual([]);
  });
  it('keeps at most the list bound', () => {
    const many = Array.from({ length: MAX_TODOS + 5 }, (_, i) => ({ id: String(i), text: `할 일 ${i}`, done: false }));
    expect(readTodos(many)).toHaveLength(MAX_TODOS);
  });
});

describe('editing', () => {
  it('adds trimmed text last and refuses empty text or a full list', () => {
    expect(addTodo(list, '  장보기 ', 'd')?.at(-1)).toEqual({ id: 'd', text: '장보기', done: false });
    expect(addTodo(list, '   ', 'd')).toBeNull();
    expect(
      addTodo(readTodos(Array.from({ length: MAX_TODOS }, (_, i) => ({ id: String(i), text: 'x' }))), 'one more', 'd'),
    ).toBeNull();
  });
  it('ticks, moves, removes and clears done items', () => {
    expect(setDone(list, 'a', true)[0].done).toBe(true);
    expect(moveTodo(list, 'c', -1).map((t) => t.id)).toEqual(['a', 'c', 'b']);
    expect(moveTodo(list, 'a', -1).map((t) => t.id)).toEqual(['a', 'b', 'c']);
    expect(moveTodo(list, 'c', 1).map((t) => t.id)).toEqual(['a', 'b', 'c']);
    expect(removeTodo(list, 'b').map((t) => t.id)).toEqual(['a', 'c']);
    expect(clearDone(list).map((t) => t.id)).toEqual(['a', 'c']);
  });
  it('makes ids that differ from one moment to the next', () => {
    expect(newTodoId(1000, () => 0.5)).not.toBe(newTodoId(1001, () => 0.5));
  });
});
