import { isRecord } from './agentHttp';
import { withParticle } from './format';

export interface ProcessRow {
  pid: number;
  name: string;
  cpu: number;
  mem: number;
}

export const PROCESS_ORDERS = ['mem', 'cpu'] as const;
export type ProcessOrder = (typeof PROCESS_ORDERS)[number];

/** The card shows the four heaviest; the agent sorts and cuts. */
export function processesPath(by: ProcessOrder): string {
  return `/v1/processes?by=${by}&limit=4`;
}

function num(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : 0;
}

/** The agent's process list, or null when the answer is not one. */
export function readProcesses(answer: unknown): ProcessRow[] | null {
  if (!isRecord(answer) || !Array.isArray(answer.procs)) return null;
  return answer.procs.filter(isRecord).map((p) => ({
    pid: num(p.pid),
    name: typeof p.name === 'string' ? p.name : '',
    cpu: num(p.cpu),
    mem: num(p.mem),
  }));
}

export function killPath(pid: number): string {
  return `/v1/kill?pid=${pid}`;
}

export type KillOutcome = 'ok' | 'failed' | 'notfound' | 'protected' | 'noanswer';

const STATUS_WORDS: readonly KillOutcome[] = ['ok', 'failed', 'notfound', 'protected'];

/**
 * What became of a kill by id. The status word says most; an answer that has
 * only `ok` still tells success from failure, and anything else is no answer.
 */
export function readKill(answer: unknown): KillOutcome {
  if (!isRecord(answer)) return 'noanswer';
  if (STATUS_WORDS.includes(answer.status as KillOutcome)) return answer.status as KillOutcome;
  if (typeof answer.ok === 'boolean') return answer.ok ? 'ok' : 'failed';
  return 'noanswer';
}

const KILL_MESSAGES: Record<KillOutcome, (name: string) => string> = {
  ok: (name) => `${withParticle(name, '을/를')} 종료했습니다.`,
  failed: (name) => `${withParticle(name, '을/를')} 종료하지 못했습니다. 권한이 부족할 수 있습니다.`,
  notfound: (name) => `${withParticle(name, '은/는')} 이미 종료되었습니다.`,
  protected: (name) => `${withParticle(name, '은/는')} 시스템에 꼭 필요한 프로세스라 종료할 수 없습니다.`,
  noanswer: () => '에이전트가 응답하지 않습니다.',
};

export function killMessage(name: string, outcome: KillOutcome): string {
  return KILL_MESSAGES[outcome](name);
}
