import { PlusIcon } from './icons';

interface AddFormProps {
  /** What the field takes, for screen readers. */
  label: string;
  placeholder: string;
  maxLength?: number;
  value: string;
  onValue: (value: string) => void;
  /** Called on Enter or the button; the card checks the value and clears it. */
  onAdd: () => void;
  /** A full list takes nothing more: the field and the button both say so. */
  disabled?: boolean;
}

/** The line a card adds an item to its list with: one field and its "+ 추가" button. */
export function AddForm({ label, placeholder, maxLength, value, onValue, onAdd, disabled }: AddFormProps) {
  const submit = (event: Event) => {
    event.preventDefault();
    onAdd();
  };
  return (
    <form class="add-link" onSubmit={submit}>
      <input
        aria-label={label}
        placeholder={placeholder}
        maxLength={maxLength}
        disabled={disabled}
        value={value}
        onInput={(e) => onValue(e.currentTarget.value)}
      />
      <button type="submit" class="button" disabled={disabled}>
        <PlusIcon size={16} /> 추가
      </button>
    </form>
  );
}
