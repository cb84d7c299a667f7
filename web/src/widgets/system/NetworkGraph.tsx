import { formatRate } from '../../lib/format';
import type { Rate } from '../../lib/throughput';

const WIDTH = 300;
const HEIGHT = 72;

function path(values: number[], top: number, slots: number): string {
  const step = WIDTH / Math.max(1, slots - 1);
  const offset = (slots - values.length) * step;
  return values
    .map(
      (v, i) =>
        `${i === 0 ? 'M' : 'L'}${(offset + i * step).toFixed(1)},${(HEIGHT - 2 - (v / top) * (HEIGHT - 6)).toFixed(1)}`,
    )
    .join(' ');
}

/**
 * Download and upload over the last samples. New points enter on the right, so
 * the graph fills from the right edge like a task manager's.
 */
export function NetworkGraph({ rates, slots }: { rates: readonly Rate[]; slots: number }) {
  const recent = rates.slice(-slots);
  // A single rate is drawn as a short level line rather than nothing at all.
  const shown = recent.length === 1 ? [recent[0], recent[0]] : recent;
  const top = Math.max(1024, ...shown.map((r) => Math.max(r.rx, r.tx))) * 1.15;
  const rx = path(
    shown.map((r) => r.rx),
    top,
    slots,
  );
  const tx = path(
    shown.map((r) => r.tx),
    top,
    slots,
  );
  const left = WIDTH - ((shown.length - 1) * WIDTH) / Math.max(1, slots - 1);
  return (
    <div class="net-graph-box">
      <svg
        class="net-graph"
        viewBox={`0 0 ${WIDTH} ${HEIGHT}`}
        preserveAspectRatio="none"
        role="img"
        aria-label="네트워크 처리량 그래프"
      >
        <line x1="0" x2={WIDTH} y1={HEIGHT / 2} y2={HEIGHT / 2} class="net-grid" />
        {shown.length > 1 && (
          <>
            <path d={`${rx} L${WIDTH},${HEIGHT} L${left},${HEIGHT} Z`} class="net-area-rx" />
            <path d={rx} class="net-line-rx" />
            <path d={tx} class="net-line-tx" />
          </>
        )}
      </svg>
      {shown.length > 1 && <span class="net-scale">최고 {formatRate(top / 1.15)}</span>}
    </div>
  );
}
