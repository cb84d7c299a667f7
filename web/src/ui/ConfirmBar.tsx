import { useEffect, useRef } from 'preact/hooks';
import './ConfirmBar.css';

/**
 * A question with a yes and a no, shown in place of the action it guards.
 * Focus lands on "취소" so a stray Enter never confirms, and Escape backs out;
 * when the question goes away, focus goes back to whatever asked it.
 */
export function ConfirmBar(props: {
  question: string;
  confirmLabel: string;
  onConfirm: () => void;
  onCancel: () => void;
  testid?: string;
}) {
  const cancel = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    const opener = document.activeElement;
    cancel.current?.focus();
    return () => {
      if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, []);
  return (
    <div
      class="confirm-bar"
      role="group"
      aria-label={props.question}
      data-testid={props.testid}
      onKeyDown={(e) => {
        if (e.key === 'Escape') {
          e.stopPropagation();
          props.onCancel();
        }
      }}
    >
      <span class="confirm-question">{props.question}</span>
      <span class="confirm">
        <button type="button" class="button danger" onClick={props.onConfirm}>
          {props.confirmLabel}
        </button>
        <button type="button" class="button" ref={cancel} onClick={props.onCancel}>
          취소
        </button>
      </span>
    </div>
  );
}
