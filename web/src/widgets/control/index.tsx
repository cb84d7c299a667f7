import type { ComponentType } from 'preact';
import { useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import {
  commandPath,
  failureMessage,
  MEDIA_COMMANDS,
  POWER_COMMANDS,
  readOk,
  TOOLS,
  toolPath,
  VOLUME_COMMANDS,
  type ControlCommand,
  type PowerCommand,
} from '../../lib/control';
import { ConfirmBar } from '../../ui/ConfirmBar';
import {
  LockIcon,
  MoonIcon,
  MuteIcon,
  NextIcon,
  PlayPauseIcon,
  PowerIcon,
  PrevIcon,
  RestartIcon,
  SlidersIcon,
  StopIcon,
  VolumeDownIcon,
  VolumeUpIcon,
  type IconProps,
} from '../../ui/icons';
import { defineWidget } from '../types';
import { useRovingFocus } from '../../ui/rovingFocus';
import './control.css';

type ControlSettings = Record<string, never>;

const ICONS: Record<string, ComponentType<IconProps>> = {
  prev: PrevIcon,
  playpause: PlayPauseIcon,
  stop: StopIcon,
  next: NextIcon,
  down: VolumeDownIcon,
  mute: MuteIcon,
  up: VolumeUpIcon,
  lock: LockIcon,
  sleep: MoonIcon,
  shutdown: PowerIcon,
  restart: RestartIcon,
};

function CommandButton({
  command,
  onClick,
  withLabel,
}: {
  command: ControlCommand;
  onClick: () => void;
  withLabel?: boolean;
}) {
  const Glyph = ICONS[command.cmd];
  return (
    <button
      type="button"
      class={withLabel ? 'button ctl-power' : 'ctl-key'}
      aria-label={command.label}
      title={command.label}
      data-route={command.route}
      data-cmd={command.cmd}
      onClick={onClick}
    >
      {Glyph && <Glyph size={withLabel ? 16 : 18} />}
      {withLabel && <span>{command.label}</span>}
    </button>
  );
}

function ControlView() {
  const { http } = useServices();
  const [asking, setAsking] = useState<PowerCommand | null>(null);
  const [message, setMessage] = useState<{ text: string; ok: boolean } | null>(null);
  // One tab stop for the card's many keys: arrows move along a group and between groups.
  const roving = useRovingFocus<HTMLDivElement>('.ctl-group');

  const send = async (label: string, path: string, sentText = '') => {
    setMessage(null);
    const ok = readOk(await http.post(path));
    if (ok === true) setMessage(sentText ? { text: sentText, ok: true } : null);
    else setMessage({ text: failureMessage(label, ok), ok: false });
  };

  const keys = (title: string, commands: readonly ControlCommand[]) => (
    <div class="ctl-group" role="group" aria-label={title}>
      <span class="sys-label">{title}</span>
      <div class="ctl-keys">
        {commands.map((c) => (
          <CommandButton command={c} onClick={() => void send(c.label, commandPath(c))} />
        ))}
      </div>
    </div>
  );

  return (
    <div class="control" data-testid="control-widget" {...roving}>
      <div class="ctl-row">
        {keys('미디어', MEDIA_COMMANDS)}
        {keys('볼륨', VOLUME_COMMANDS)}
      </div>
      <div class="ctl-group" role="group" aria-label="전원">
        <span class="sys-label">전원</span>
        <div class="ctl-power-row">
          {POWER_COMMANDS.map((c) => (
            <CommandButton
              command={c}
              withLabel
              onClick={() => {
                setMessage(null);
                setAsking(c);
              }}
            />
          ))}
        </div>
        {asking && (
          <ConfirmBar
            key={asking.cmd}
            testid="power-confirm"
            question={asking.question}
            confirmLabel={asking.confirmLabel}
            onConfirm={() => {
              setAsking(null);
              void send(asking.label, commandPath(asking), `${asking.label} 명령을 보냈습니다.`);
            }}
            onCancel={() => setAsking(null)}
          />
        )}
      </div>
      <div class="ctl-group" role="group" aria-label="시스템 도구">
        <span class="sys-label">시스템 도구</span>
        <div class="tool-grid">
          {TOOLS.map((t) => (
            <button
              type="button"
              class="tool-tile"
              data-target={t.target}
              onClick={() => void send(t.label, toolPath(t.target))}
            >
              {t.label}
            </button>
          ))}
        </div>
      </div>
      <p
        class={`status-line small ${message?.ok ? 'ok-text' : 'error-text'}`}
        role="status"
        data-testid="control-message"
      >
        {message?.text ?? ''}
      </p>
    </div>
  );
}

export const controlWidget = defineWidget<ControlSettings>({
  id: 'control',
  title: '제어 센터',
  Icon: SlidersIcon,
  defaultVisible: false,
  needsLiveComputer: true,
  readSettings: () => ({}),
  View: ControlView,
});
