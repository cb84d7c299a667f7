import { isRecord, query, type AgentHttp } from './agentHttp';

export type LaunchOutcome = 'ok' | 'missing' | 'failed' | 'offline';

export const LAUNCH_FAILURES: Record<Exclude<LaunchOutcome, 'ok'>, string> = {
  missing: '파일을 찾을 수 없습니다',
  failed: '실행하지 못했습니다',
  offline: '에이전트가 응답하지 않습니다',
};

/** Starts a program, or opens a document or folder, on the computer the agent runs on. */
export async function launchPath(http: AgentHttp, path: string): Promise<LaunchOutcome> {
  const answer = await http.request(`/v1/launch${query({ path })}`, { method: 'POST' });
  if (!answer) return 'offline';
  if (isRecord(answer.body) && answer.body.ok === true) return 'ok';
  return answer.status === 400 ? 'missing' : 'failed';
}

/** The address of a file's icon at the agent's `origin`; the agent answers a PNG, or 404 when it has none. */
export function iconUrl(origin: string, path: string): string {
  return `${origin}/v1/appicon${query({ path })}`;
}
