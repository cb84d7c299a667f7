import { useObservable } from '../../app/observable';
import { useServices } from '../../app/services';
import { awayNotice } from '../../lib/agentAway';
import { formatBytes, formatFrequency, formatNumber, formatPercent, formatRate, formatUptime } from '../../lib/format';
import type { Snapshot } from '../../lib/snapshot';
import type { StatsSource } from '../../lib/statsLink';
import { ArrowDownIcon, ArrowUpIcon } from '../../ui/icons';
import { Meter } from '../../ui/Meter';
import type { WidgetProps } from '../types';
import { NetworkGraph } from './NetworkGraph';
import { StatusBadge } from './StatusBadge';
import type { SystemSettings } from './settings';

const NOTICES: Partial<Record<StatsSource, string>> = {
  demo: 'Hubora 에이전트(이 컴퓨터에서 실행되는 Hubora 프로그램)를 찾지 못해 예시 값을 보여 줍니다. 시작 메뉴에서 "Hubora"를 실행하면 이 컴퓨터의 실제 값으로 바뀝니다.',
  reconnecting: 'Hubora 에이전트와 연결이 끊겼습니다. 마지막 값을 보여 주며 다시 연결하는 중입니다.',
};

function Fact({ label, value }: { label: string; value: string }) {
  return (
    <div class="fact">
      <dt>{label}</dt>
      <dd title={value}>{value || '—'}</dd>
    </div>
  );
}

function Cpu({ s }: { s: Snapshot }) {
  const detail = [s.cpuCores > 0 ? `${s.cpuCores}코어` : '', formatFrequency(s.cpuFreq)].filter(Boolean).join(' · ');
  return (
    <section class="sys-block" aria-label="CPU">
      <div class="sys-head">
        <span class="sys-label">CPU</span>
        <span class="sys-value" data-testid="cpu-usage">
          {formatPercent(s.cpuUsage)}
        </span>
      </div>
      <Meter part={s.cpuUsage ?? 0} whole={100} label="CPU 사용률" />
      <div class="sys-sub" title={s.cpuName}>
        <span class="ellipsis" data-testid="cpu-name">
          {s.cpuName || '알 수 없는 프로세서'}
        </span>
        {detail && <span class="muted nowrap">{detail}</span>}
      </div>
    </section>
  );
}

function Memory({ s }: { s: Snapshot }) {
  return (
    <section class="sys-block" aria-label="메모리">
      <div class="sys-head">
        <span class="sys-label">메모리</span>
        <span class="sys-value">{formatPercent(s.memTotal > 0 ? (s.memUsed / s.memTotal) * 100 : null)}</span>
      </div>
      <Meter part={s.memUsed} whole={s.memTotal} label="메모리 사용률" />
      <div class="sys-sub">
        <span data-testid="mem-used">
          {formatBytes(s.memUsed)} / {formatBytes(s.memTotal)}
        </span>
      </div>
    </section>
  );
}

function Disks({ s }: { s: Snapshot }) {
  if (s.disks.length === 0) return null;
  return (
    <section class="sys-block" aria-label="디스크">
      <span class="sys-label">디스크</span>
      <ul class="disk-list">
        {s.disks.map((d) => (
          <li>
            <div class="sys-sub">
              <span class="ellipsis">
                <strong>{d.mount || d.name}</strong>
                {d.name && d.mount ? <span class="muted"> {d.name}</span> : null}
              </span>
              <span class="muted nowrap">
                {formatBytes(d.available)} 남음 / {formatBytes(d.total)}
              </span>
            </div>
            <Meter part={d.total - d.available} whole={d.total} label={`${d.mount || d.name} 사용량`} />
          </li>
        ))}
      </ul>
    </section>
  );
}

function Network({ slots }: { slots: number }) {
  const { stats } = useServices();
  const { rates } = useObservable(stats);
  const now = rates[rates.length - 1];
  return (
    <section class="sys-block" aria-label="네트워크">
      <div class="sys-head">
        <span class="sys-label">네트워크</span>
        <span class="net-now">
          <span class="net-rx" data-testid="net-rx">
            <ArrowDownIcon size={13} />
            {now ? formatRate(now.rx) : '—'}
          </span>
          <span class="net-tx">
            <ArrowUpIcon size={13} />
            {now ? formatRate(now.tx) : '—'}
          </span>
        </span>
      </div>
      <NetworkGraph rates={rates} slots={slots} />
    </section>
  );
}

export function SystemWidget({ settings }: WidgetProps<SystemSettings>) {
  const { stats, reach } = useServices();
  const { state } = useObservable(stats);
  const s = state.snapshot;
  const notice = awayNotice(state, reach) ?? (state.source ? NOTICES[state.source] : undefined);
  return (
    <div
      class={`system-widget source-${state.source ?? 'searching'}`}
      data-testid="system-widget"
      data-source={state.source ?? 'searching'}
    >
      <div class="system-top">
        <StatusBadge source={state.source} />
        {state.port !== null && (
          <span class="muted small" title={`Hubora 에이전트의 주소: ${new URL(reach.origin(state.port)).host}`}>
            이 컴퓨터의 Hubora 에이전트
          </span>
        )}
      </div>
      {notice && (
        <p class="notice" role="status">
          {notice}
        </p>
      )}
      {!s ? (
        <div class="skeleton" aria-busy="true">
          에이전트를 찾는 중…
        </div>
      ) : (
        <div class="system-body">
          <Cpu s={s} />
          <Memory s={s} />
          {settings.showNetwork && <Network slots={settings.graphPoints} />}
          {settings.showDisks && <Disks s={s} />}
          <dl class="facts">
            <Fact label="가동 시간" value={formatUptime(s.uptime)} />
            <Fact label="운영체제" value={s.osVersion} />
            <Fact label="호스트 이름" value={s.hostName} />
            <Fact label="로컬 IP" value={s.localIp} />
            <Fact label="프로세스" value={s.processCount > 0 ? `${formatNumber(s.processCount)}개` : ''} />
          </dl>
        </div>
      )}
    </div>
  );
}
