import { useEffect, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { formatBytes } from '../../lib/format';
import { ListIcon } from '../../ui/icons';
import { Segmented } from '../../ui/Segmented';
import { defineWidget, readChoice, type WidgetProps } from '../types';
import { readProcesses, type ProcessRow } from './readProcesses';

const ORDERS = ['mem', 'cpu'] as const;
type Order = (typeof ORDERS)[number];

interface ProcessSettings {
  by: Order;
}

const REFRESH_MS = 10000;

function ProcessesView({ settings }: WidgetProps<ProcessSettings>) {
  const { http } = useServices();
  const [rows, setRows] = useState<ProcessRow[] | null>(null);

  useEffect(() => {
    let alive = true;
    let timer: ReturnType<typeof setTimeout>;
    const load = async () => {
      if (document.visibilityState === 'visible') {
        const list = readProcesses(await http.get(`/v1/processes?by=${settings.by}&limit=4`));
        if (alive && list) setRows(list);
      }
      if (alive) timer = setTimeout(load, REFRESH_MS);
    };
    void load();
    return () => {
      alive = false;
      clearTimeout(timer);
    };
  }, [http, settings.by]);

  if (!rows) return <p class="muted empty">불러오는 중…</p>;
  return (
    <ol class="proc-list">
      {rows.map((p) => (
        <li>
          <span class="ellipsis" title={`PID ${p.pid}`}>
            {p.name}
          </span>
          <span class="muted nowrap">{settings.by === 'cpu' ? `${p.cpu.toFixed(1)}%` : formatBytes(p.mem)}</span>
        </li>
      ))}
    </ol>
  );
}

export const processesWidget = defineWidget<ProcessSettings>({
  id: 'processes',
  title: '프로세스',
  Icon: ListIcon,
  defaultVisible: true,
  needsLiveComputer: true,
  readSettings: (raw) => ({ by: readChoice(raw, 'by', ORDERS, 'mem') }),
  View: ProcessesView,
  SettingsView: ({ settings, setSettings }) => (
    <div class="setting-row">
      <span class="setting-text">정렬 기준</span>
      <Segmented
        label="정렬 기준"
        value={settings.by}
        options={[
          { value: 'mem', label: '메모리' },
          { value: 'cpu', label: 'CPU' },
        ]}
        onChange={(by) => setSettings({ by })}
      />
    </div>
  ),
});
