import { useState } from 'preact/hooks';
import { LaunchNotice, useLaunch } from '../../app/useLaunch';
import { useAgentPort } from '../../app/usePoll';
import { addPin, isPinned, pinName, readPins, type Pin } from '../../lib/pins';
import { CloseIcon, PinIcon, PlusIcon } from '../../ui/icons';
import { PathIcon } from '../../ui/PathIcon';
import { defineWidget, type WidgetProps } from '../types';
import { FolderBrowser } from './FolderBrowser';
import { useRovingFocus } from '../../ui/rovingFocus';
import './pinned.css';

interface PinnedSettings {
  pins: Pin[];
}

function PinnedView({ settings, setSettings }: WidgetProps<PinnedSettings>) {
  const list = useRovingFocus<HTMLUListElement>(':scope > li');
  const port = useAgentPort();
  const [browsing, setBrowsing] = useState(false);
  const { launch, notice } = useLaunch('실행했습니다');
  const { pins } = settings;

  return (
    <div class="pinned" data-testid="pinned-widget">
      {pins.length === 0 && !browsing && <p class="muted small">자주 쓰는 프로그램을 찾아 고정해 두세요.</p>}
      <ul {...list} class="pin-grid">
        {pins.map((pin) => (
          <li key={pin.path}>
            <button type="button" class="pin-tile" title={pin.path} onClick={() => void launch(pin.path, pin.name)}>
              <PathIcon path={pin.path} name={pin.name} kind="program" size={36} />
              <span class="pin-title">{pin.name}</span>
            </button>
          </li>
        ))}
        {!browsing && (
          <li>
            <button type="button" class="pin-tile add" onClick={() => setBrowsing(true)}>
              <span class="path-icon stand-in add-mark" aria-hidden="true">
                <PlusIcon size={20} />
              </span>
              <span class="pin-title">추가</span>
            </button>
          </li>
        )}
      </ul>
      {browsing && (
        <FolderBrowser
          port={port}
          isPinned={(path) => isPinned(pins, path)}
          onPick={(entry) => {
            setSettings({ pins: addPin(pins, { name: pinName(entry.name), path: entry.path }) });
            setBrowsing(false);
          }}
          onClose={() => setBrowsing(false)}
        />
      )}
      <LaunchNotice notice={notice} />
    </div>
  );
}

function PinnedSettingsView({ settings, setSettings }: WidgetProps<PinnedSettings>) {
  if (settings.pins.length === 0)
    return <p class="muted small">고정한 프로그램이 없습니다. 위젯의 ‘추가’로 찾아 고정하세요.</p>;
  return (
    <ul class="edit-list">
      {settings.pins.map((pin, i) => (
        <li>
          <span class="ellipsis">{pin.name}</span>
          <span class="muted ellipsis small">{pin.path}</span>
          <button
            type="button"
            class="icon-button"
            aria-label={`${pin.name} 고정 해제`}
            onClick={() => setSettings({ pins: settings.pins.filter((_, j) => j !== i) })}
          >
            <CloseIcon size={16} />
          </button>
        </li>
      ))}
    </ul>
  );
}

export const pinnedWidget = defineWidget<PinnedSettings>({
  id: 'pinned',
  title: '고정한 프로그램',
  Icon: PinIcon,
  defaultVisible: false,
  needsLiveComputer: true,
  readSettings: (raw) => ({ pins: readPins(raw.pins) }),
  View: PinnedView,
  SettingsView: PinnedSettingsView,
});
