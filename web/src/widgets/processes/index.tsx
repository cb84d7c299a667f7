import { useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentData } from '../../app/useAgentData';
import { outcomeOf } from '../../lib/failure';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { formatBytes, withParticle } from '../../lib/format';
import {
  killMessage,
  killPath,
  processesPath,
  PROCESS_ORDERS,
  readKill,
  readProcesses,
  type ProcessOrder,
  type ProcessRow,
} from '../../lib/processes';
import { ConfirmBar } from '../../ui/ConfirmBar';
import { CloseIcon, ListIcon } from '../../ui/icons';
import { Segmented } from '../../ui/Segmented';
import { defineWidget, readChoice, type WidgetProps } from '../types';
import { useRovingFocus } from '../../ui/rovingFocus';
import './processes.css';

interface ProcessSettings {
  by: ProcessOrder;
}

const REFRESH_MS = 10000;

const ORDER_OPTIONS = [
  { value: 'mem', label: '메모리' },
  { value: 'cpu', label: 'CPU' },
] as const;

function OrderChoice({ settings, setSettings }: WidgetProps<ProcessSettings>) {
  return (
    <Segmented label="정렬 기준" value={settings.by} options={ORDER_OPTIONS} onChange={(by) => setSettings({ by })} />
  );
}

function ProcessItem(props: {
  row: ProcessRow;
  by: ProcessOrder;
  asking: boolean;
  onAsk: () => void;
  onCancel: () => void;
  onKill: () => void;
}) {
  const { row } = props;
  const label = row.name || `PID ${row.pid}`;
  return (
    <li data-pid={row.pid}>
      <div class="proc-row">
        <span class="ellipsis proc-name" title={`${label} · PID ${row.pid}`}>
          {label}
        </span>
        <span class="muted nowrap proc-value">
          {props.by === 'cpu' ? `${row.cpu.toFixed(1)}%` : formatBytes(row.mem)}
        </span>
        <button
          type="button"
          class="icon-button proc-end"
          aria-label={`${label} 종료`}
          title="프로세스 종료"
          aria-expanded={props.asking}
          onClick={props.onAsk}
        >
          <CloseIcon size={14} />
        </button>
      </div>
      {props.asking && (
        <ConfirmBar
          testid="kill-confirm"
          question={`${withParticle(label, '을/를')} 강제로 종료할까요? (PID ${row.pid}) 저장하지 않은 내용은 사라집니다.`}
          confirmLabel="종료"
          onConfirm={props.onKill}
          onCancel={props.onCancel}
        />
      )}
    </li>
  );
}

function ProcessesView({ settings, setSettings }: WidgetProps<ProcessSettings>) {
  const roving = useRovingFocus<HTMLOListElement>(':scope > li');
  const { http } = useServices();
  const list = useAgentData(
    `processes:${settings.by}`,
    async () => outcomeOf(await http.get(processesPath(settings.by)), readProcesses),
    REFRESH_MS,
  );
  const rows = list.data;
  const [asking, setAsking] = useState<number | null>(null);
  const [message, setMessage] = useState<{ text: string; ok: boolean } | null>(null);

  const reload = list.retry;

  const kill = async (row: ProcessRow) => {
    setAsking(null);
    const outcome = readKill(await http.post(killPath(row.pid)));
    setMessage({ text: killMessage(row.name || `PID ${row.pid}`, outcome), ok: outcome === 'ok' });
    reload();
  };

  return (
    <div class="processes" data-testid="processes-widget">
      <div class="widget-toolbar">
        <span class="sys-label">{settings.by === 'cpu' ? 'CPU 사용률 상위' : '메모리 사용량 상위'}</span>
        <OrderChoice settings={settings} setSettings={setSettings} />
      </div>
      <StaleNote state={list} />
      {rows === null ? (
        <LoadPlaceholder state={list} what="프로세스 목록" />
      ) : rows.length === 0 ? (
        <p class="muted empty">표시할 프로세스가 없습니다.</p>
      ) : (
        <ol {...roving} class="proc-list">
          {rows.map((row) => (
            <ProcessItem
              key={row.pid}
              row={row}
              by={settings.by}
              asking={asking === row.pid}
              onAsk={() => {
                setMessage(null);
                setAsking(row.pid);
              }}
              onCancel={() => setAsking(null)}
              onKill={() => void kill(row)}
            />
          ))}
        </ol>
      )}
      <p
        class={`status-line small ${message?.ok === false ? 'error-text' : 'ok-text'}`}
        role="status"
        data-testid="processes-message"
      >
        {message?.text ?? ''}
      </p>
    </div>
  );
}

export const processesWidget = defineWidget<ProcessSettings>({
  id: 'processes',
  title: '프로세스',
  Icon: ListIcon,
  defaultVisible: false,
  needsLiveComputer: true,
  readSettings: (raw) => ({ by: readChoice(raw, 'by', PROCESS_ORDERS, 'mem') }),
  View: ProcessesView,
  SettingsView: (props) => (
    <div class="setting-row">
      <span class="setting-text">정렬 기준</span>
      <OrderChoice {...props} />
    </div>
  ),
});
