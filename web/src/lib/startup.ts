import { isRecord } from './agentHttp';
import { withParticle } from './format';

export interface StartupEntry {
  name: string;
  command: string;
  location: string;
  /** The source id; for folder entries followed by "|" and the file name. */
  source: string;
  enabled: boolean;
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** The start-up list, or null when the answer is not one; entries without a source are dropped. */
export function readStartup(answer: unknown): StartupEntry[] | null {
  if (!Array.isArray(answer)) return null;
  return answer
    .filter(isRecord)
    .filter((e) => typeof e.source === 'string' && e.source !== '')
    .map((e) => ({
      name: text(e.name),
      command: text(e.command),
      location: text(e.location),
      source: e.source as string,
      enabled: e.enabled !== false,
    }));
}

export function toggleStartupPath(entry: StartupEntry, on: boolean): string {
  return `/v1/startup/toggle?source=${encodeURIComponent(entry.source)}&name=${encodeURIComponent(entry.name)}&on=${on}`;
}

/** Sources written under the machine's part of the registry, which only an administrator may change. */
const MACHINE_SOURCES = ['hklm_run', 'hklm_run32', 'folder_common'];

export function needsAdmin(entry: StartupEntry): boolean {
  return MACHINE_SOURCES.includes(entry.source.split('|')[0]);
}

/** One entry's identity within the list: its source and its name together. */
export function sameEntry(a: StartupEntry, b: StartupEntry): boolean {
  return a.source === b.source && a.name === b.name;
}

export function withEnabled(list: readonly StartupEntry[], entry: StartupEntry, enabled: boolean): StartupEntry[] {
  return list.map((e) => (sameEntry(e, entry) ? { ...e, enabled } : e));
}

/** Why a switch did not move, or '' when it did. */
export function toggleMessage(entry: StartupEntry, ok: boolean | null): string {
  if (ok === true) return '';
  if (ok === null) return '에이전트가 응답하지 않습니다.';
  const label = entry.name || entry.command;
  return needsAdmin(entry)
    ? `${withParticle(`‘${label}’`, '은/는')} 모든 사용자에게 적용되는 항목이라 관리자 권한이 필요합니다. 에이전트를 관리자 권한으로 실행한 뒤 다시 시도하세요.`
    : `‘${label}’의 설정을 바꾸지 못했습니다.`;
}
