import { useState } from 'preact/hooks';
import './SecretField.css';

/**
 * A key or secret the user keeps in the page's settings. Once saved it is never
 * put back into the page: the field only says that one is saved, and a new one
 * replaces it.
 */
export function SecretField({
  label,
  value,
  onChange,
}: {
  label: string;
  value: string;
  onChange: (next: string) => void;
}) {
  const [editing, setEditing] = useState(value === '');
  const [draft, setDraft] = useState('');
  const save = (event: Event) => {
    event.preventDefault();
    const next = draft.trim();
    if (!next) return;
    onChange(next);
    setDraft('');
    setEditing(false);
  };
  return (
    <div class="setting-row secret-field">
      <span class="setting-text">{label}</span>
      {value && !editing ? (
        <span class="secret-saved">
          <span class="muted small">저장됨</span>
          <button type="button" class="button" onClick={() => setEditing(true)}>
            바꾸기
          </button>
          <button type="button" class="button danger" aria-label={`${label} 지우기`} onClick={() => onChange('')}>
            지우기
          </button>
        </span>
      ) : (
        <form class="secret-edit" onSubmit={save}>
          <input
            class="text-input"
            type="password"
            autocomplete="off"
            spellcheck={false}
            aria-label={label}
            placeholder={label}
            value={draft}
            onInput={(e) => setDraft(e.currentTarget.value)}
          />
          <button type="submit" class="button" disabled={!draft.trim()}>
            저장
          </button>
          {value && (
            <button type="button" class="button" onClick={() => setEditing(false)}>
              취소
            </button>
          )}
        </form>
      )}
    </div>
  );
}
