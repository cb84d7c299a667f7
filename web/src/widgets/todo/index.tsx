import { useState } from 'preact/hooks';
import {
  addTodo,
  clearDone,
  MAX_TODO_TEXT,
  MAX_TODOS,
  moveTodo,
  newTodoId,
  readTodos,
  removeTodo,
  setDone,
  type Todo,
} from '../../lib/todo';
import { AddForm } from '../../ui/AddForm';
import { CheckListIcon, CloseIcon, DownIcon, UpIcon } from '../../ui/icons';
import { defineWidget, type WidgetProps } from '../types';
import { useRovingFocus } from '../../ui/rovingFocus';
import './todo.css';

interface TodoSettings {
  items: Todo[];
}

function TodoItem(props: {
  item: Todo;
  first: boolean;
  last: boolean;
  onChange: (items: (list: Todo[]) => Todo[]) => void;
}) {
  const { item, onChange } = props;
  return (
    <li class={`todo-item${item.done ? ' done' : ''}`} data-todo={item.text}>
      <label class="todo-check">
        <input
          type="checkbox"
          checked={item.done}
          onChange={(e) => onChange((l) => setDone(l, item.id, e.currentTarget.checked))}
        />
        <span class="todo-text">{item.text}</span>
      </label>
      <span class="todo-tools">
        <button
          type="button"
          class="icon-button"
          aria-label={`${item.text} 위로`}
          disabled={props.first}
          onClick={() => onChange((l) => moveTodo(l, item.id, -1))}
        >
          <UpIcon size={14} />
        </button>
        <button
          type="button"
          class="icon-button"
          aria-label={`${item.text} 아래로`}
          disabled={props.last}
          onClick={() => onChange((l) => moveTodo(l, item.id, 1))}
        >
          <DownIcon size={14} />
        </button>
        <button
          type="button"
          class="icon-button"
          aria-label={`${item.text} 삭제`}
          onClick={() => onChange((l) => removeTodo(l, item.id))}
        >
          <CloseIcon size={14} />
        </button>
      </span>
    </li>
  );
}

function TodoView({ settings, setSettings }: WidgetProps<TodoSettings>) {
  const list = useRovingFocus<HTMLUListElement>(':scope > li');
  const [text, setText] = useState('');
  const items = settings.items;
  const change = (edit: (list: Todo[]) => Todo[]) => setSettings({ items: edit(items) });
  const add = () => {
    const next = addTodo(items, text, newTodoId());
    if (!next) return;
    setSettings({ items: next });
    setText('');
  };
  const done = items.filter((t) => t.done).length;
  const full = items.length >= MAX_TODOS;
  return (
    <div class="todo" data-testid="todo-widget">
      <AddForm
        label="할 일"
        placeholder={full ? `할 일은 ${MAX_TODOS}개까지 둘 수 있습니다` : '할 일 추가'}
        maxLength={MAX_TODO_TEXT}
        disabled={full}
        value={text}
        onValue={setText}
        onAdd={add}
      />
      {items.length === 0 ? (
        <p class="muted empty">할 일이 없습니다.</p>
      ) : (
        <ul {...list} class="todo-list" aria-label="할 일 목록">
          {items.map((item, i) => (
            <TodoItem key={item.id} item={item} first={i === 0} last={i === items.length - 1} onChange={change} />
          ))}
        </ul>
      )}
      {items.length > 0 && (
        <div class="todo-foot">
          <span class="muted small">
            {items.length - done}개 남음{done > 0 && ` · ${done}개 완료`}
          </span>
          {done > 0 && (
            <button type="button" class="link-button small" onClick={() => change(clearDone)}>
              완료한 일 지우기
            </button>
          )}
        </div>
      )}
    </div>
  );
}

export const todoWidget = defineWidget<TodoSettings>({
  id: 'todo',
  title: '할 일',
  Icon: CheckListIcon,
  defaultVisible: true,
  readSettings: (raw) => ({ items: readTodos(raw.items) }),
  View: TodoView,
});
