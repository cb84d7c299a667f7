import './Toggle.css';
/** An on/off switch that is a real button, so Space and Enter work. */
export function Toggle(props: {
  checked: boolean;
  label: string;
  disabled?: boolean;
  onChange: (on: boolean) => void;
}) {
  return (
    <button
      type="button"
      role="switch"
      class="toggle"
      aria-checked={props.checked}
      aria-label={props.label}
      disabled={props.disabled}
      onClick={() => props.onChange(!props.checked)}
    >
      <span class="toggle-knob" />
    </button>
  );
}

/** A labelled settings row holding a switch. */
export function ToggleRow(props: {
  checked: boolean;
  label: string;
  hint?: string;
  disabled?: boolean;
  onChange: (on: boolean) => void;
}) {
  return (
    <div class="setting-row">
      <div class="setting-text">
        <span>{props.label}</span>
        {props.hint && <small>{props.hint}</small>}
      </div>
      <Toggle checked={props.checked} label={props.label} disabled={props.disabled} onChange={props.onChange} />
    </div>
  );
}
