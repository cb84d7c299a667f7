import { share } from '../lib/format';
import './Meter.css';

/** A thin bar for a share of a whole; turns warm as it fills up. */
export function Meter({ part, whole, label }: { part: number; whole: number; label: string }) {
  const percent = share(part, whole);
  const level = percent >= 90 ? 'high' : percent >= 70 ? 'mid' : 'low';
  return (
    <div
      class={`meter meter-${level}`}
      role="meter"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(percent)}
    >
      {/* Moved, not resized: a new figure then costs the page no layout, only compositing. */}
      <div class="meter-fill" style={{ transform: `translateX(${percent - 100}%)` }} />
    </div>
  );
}
