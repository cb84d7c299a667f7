import { isRecord } from './agentHttp';

export type ControlRoute = 'media' | 'volume' | 'power';

export interface ControlCommand {
  route: ControlRoute;
  cmd: string;
  label: string;
}

export interface PowerCommand extends ControlCommand {
  route: 'power';
  /** Asked before anything is sent. */
  question: string;
  confirmLabel: string;
}

export const MEDIA_COMMANDS: readonly ControlCommand[] = [
  { route: 'media', cmd: 'prev', label: '이전 곡' },
  { route: 'media', cmd: 'playpause', label: '재생/일시정지' },
  { route: 'media', cmd: 'stop', label: '정지' },
  { route: 'media', cmd: 'next', label: '다음 곡' },
];

export const VOLUME_COMMANDS: readonly ControlCommand[] = [
  { route: 'volume', cmd: 'down', label: '소리 줄이기' },
  { route: 'volume', cmd: 'mute', label: '음소거 켜기/끄기' },
  { route: 'volume', cmd: 'up', label: '소리 키우기' },
];

const UNSAVED = '저장하지 않은 작업은 사라질 수 있습니다.';

export const POWER_COMMANDS: readonly PowerCommand[] = [
  { route: 'power', cmd: 'lock', label: '잠금', question: '화면을 잠글까요?', confirmLabel: '잠그기' },
  { route: 'power', cmd: 'sleep', label: '절전', question: '절전 모드로 전환할까요?', confirmLabel: '절전' },
  {
    route: 'power',
    cmd: 'shutdown',
    label: '시스템 종료',
    question: `컴퓨터를 바로 끌까요? ${UNSAVED}`,
    confirmLabel: '끄기',
  },
  {
    route: 'power',
    cmd: 'restart',
    label: '다시 시작',
    question: `컴퓨터를 바로 다시 시작할까요? ${UNSAVED}`,
    confirmLabel: '다시 시작',
  },
];

/** The tools the agent opens by name, in the agent's order. */
export const TOOLS: readonly { target: string; label: string }[] = [
  { target: 'taskmgr', label: '작업 관리자' },
  { target: 'explorer', label: '파일 탐색기' },
  { target: 'control', label: '제어판' },
  { target: 'calc', label: '계산기' },
  { target: 'notepad', label: '메모장' },
  { target: 'mspaint', label: '그림판' },
  { target: 'cmd', label: '터미널' },
  { target: 'regedit', label: '레지스트리 편집기' },
  { target: 'devmgmt', label: '장치 관리자' },
  { target: 'cleanmgr', label: '디스크 정리' },
  { target: 'charmap', label: '문자표' },
  { target: 'settings', label: '설정' },
  { target: 'snip', label: '화면 캡처' },
];

export function commandPath(command: ControlCommand): string {
  return `/v1/${command.route}?cmd=${encodeURIComponent(command.cmd)}`;
}

export function toolPath(target: string): string {
  return `/v1/open?target=${encodeURIComponent(target)}`;
}

/** true or false as the agent said, null when it said nothing usable. */
export function readOk(answer: unknown): boolean | null {
  return isRecord(answer) && typeof answer.ok === 'boolean' ? answer.ok : null;
}

/** What the card says after a command or tool did not go through. */
export function failureMessage(label: string, ok: boolean | null): string {
  if (ok === true) return '';
  return ok === null ? '에이전트가 응답하지 않습니다.' : `${label}: 실행하지 못했습니다.`;
}
