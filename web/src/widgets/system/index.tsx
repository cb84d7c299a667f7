import { ChipIcon } from '../../ui/icons';
import { Segmented } from '../../ui/Segmented';
import { ToggleRow } from '../../ui/Toggle';
import { defineWidget, type WidgetProps } from '../types';
import { GRAPH_LABELS, GRAPH_POINTS, readSystemSettings, type SystemSettings } from './settings';
import { SystemWidget } from './SystemWidget';
import './system.css';

function SystemSettingsView({ settings, setSettings }: WidgetProps<SystemSettings>) {
  return (
    <>
      <ToggleRow
        label="네트워크 그래프"
        checked={settings.showNetwork}
        onChange={(on) => setSettings({ ...settings, showNetwork: on })}
      />
      <ToggleRow
        label="디스크"
        checked={settings.showDisks}
        onChange={(on) => setSettings({ ...settings, showDisks: on })}
      />
      <div class="setting-row">
        <span class="setting-text">그래프 길이</span>
        <Segmented
          label="그래프 길이"
          value={settings.graphPoints}
          options={GRAPH_POINTS.map((n) => ({ value: n, label: GRAPH_LABELS[n] }))}
          onChange={(graphPoints) => setSettings({ ...settings, graphPoints })}
        />
      </div>
    </>
  );
}

export const systemWidget = defineWidget<SystemSettings>({
  id: 'system',
  title: '시스템',
  Icon: ChipIcon,
  defaultVisible: false,
  wide: true,
  readSettings: readSystemSettings,
  View: SystemWidget,
  SettingsView: SystemSettingsView,
});
