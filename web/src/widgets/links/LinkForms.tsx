import { useEffect, useRef, useState } from 'preact/hooks';
import { CloseIcon, GripIcon } from '../../ui/icons';
import { useKeptCaret } from '../../ui/keptCaret';
import type { RowDrop } from '../../ui/useReorder';
import { nameFor, newLinkId, normalizeUrl, readdress, type Link } from './settings';

const BAD_ADDRESS = 'http 또는 https 주소를 입력하세요.';

/** A new shortcut: its address, and a name when the user gives one. */
export function AddLink({ onAdd, onClose }: { onAdd: (link: Link) => void; onClose: () => void }) {
  const [title, setTitle] = useState('');
  const [url, setUrl] = useState('');
  const [error, setError] = useState('');
  const first = useRef<HTMLInputElement>(null);
  useEffect(() => first.current?.focus(), []);
  const add = (event: Event) => {
    event.preventDefault();
    const safe = normalizeUrl(url);
    if (!safe) return setError(BAD_ADDRESS);
    onAdd({ id: newLinkId(), title: title.trim() || nameFor(safe), url: safe });
  };
  return (
    <form class="add-link link-add" aria-label="바로가기 추가" onSubmit={add}>
      <input
        ref={first}
        aria-label="주소"
        placeholder="주소 (예: naver.com)"
        value={url}
        onInput={(e) => setUrl(e.currentTarget.value)}
      />
      <input
        aria-label="이름"
        placeholder="이름 (비우면 사이트 주소)"
        value={title}
        onInput={(e) => setTitle(e.currentTarget.value)}
      />
      <button type="submit" class="button">
        추가
      </button>
      <button type="button" class="link-button" onClick={onClose}>
        취소
      </button>
      {error && (
        <p class="error-text small" role="alert">
          {error}
        </p>
      )}
    </form>
  );
}

/**
 * One shortcut being edited: its grip, its name and address (each stored when
 * the field is left or Enter is pressed), and its delete button. The fields keep
 * the caret where it is when another tab changes the shortcut meanwhile.
 */
export function LinkRow({
  link,
  moving,
  drop,
  gripProps,
  onChange,
  onDelete,
}: {
  link: Link;
  moving: boolean;
  drop: RowDrop['side'] | null;
  gripProps: Record<string, unknown>;
  onChange: (link: Link) => void;
  onDelete: () => void;
}) {
  const name = useKeptCaret<HTMLInputElement>(link.title);
  const address = useKeptCaret<HTMLInputElement>(link.url);
  const [error, setError] = useState('');
  const classes = ['link-row', moving && 'moving', drop && `drop-${drop}`];
  return (
    <li class={classes.filter(Boolean).join(' ')} data-row-id={link.id}>
      <button
        type="button"
        class="icon-button row-grip"
        aria-label={`${link.title} 옮기기`}
        aria-describedby="links-move-help"
        title="끌어서 옮기기"
        {...gripProps}
      >
        <GripIcon size={16} />
      </button>
      <span class="link-row-fields">
        <input
          ref={name}
          aria-label={`${link.title} 이름`}
          onChange={(e) => onChange({ ...link, title: e.currentTarget.value.trim() || nameFor(link.url) })}
        />
        <input
          ref={address}
          aria-label={`${link.title} 주소`}
          aria-invalid={error ? true : undefined}
          onChange={(e) => {
            const safe = normalizeUrl(e.currentTarget.value);
            setError(safe ? '' : BAD_ADDRESS);
            if (safe) onChange(readdress(link, safe));
          }}
        />
        {error && (
          <span class="error-text small" role="alert">
            {error}
          </span>
        )}
      </span>
      <button type="button" class="icon-button row-delete" aria-label={`${link.title} 삭제`} onClick={onDelete}>
        <CloseIcon size={16} />
      </button>
    </li>
  );
}
