import { isRecord } from '../../lib/agentHttp';

export interface ProcessRow {
  pid: number;
  name: string;
  cpu: number;
  mem: number;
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
