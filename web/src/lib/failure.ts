import { isRecord } from './agentHttp';

/** What a load ended with: the data, or why there is none. */
export type Outcome<T> = { ok: true; data: T } | { ok: false; reason: string };

export const NO_ANSWER = '에이전트 응답 없음';

/**
 * Why a fetch the agent made for us failed, from the members it adds to a
 * failed answer ("error":"network", or "error":"http" with the status), or null
 * when the answer does not report a failure. No answer at all is a failure too.
 */
export function relayFailure(answer: unknown): string | null {
  if (answer === null || answer === undefined) return NO_ANSWER;
  if (!isRecord(answer)) return null;
  if (answer.error === 'network') return '연결할 수 없음';
  if (answer.error === 'http')
    return typeof answer.status === 'number' ? `서버 오류 (HTTP ${answer.status})` : '서버 오류';
  return null;
}

/** An answer read by `read` unless the agent reported a failure. */
export function outcomeOf<T>(
  answer: unknown,
  read: (answer: unknown) => T | null,
  unreadable = '알 수 없는 응답',
): Outcome<T> {
  const reason = relayFailure(answer);
  if (reason) return { ok: false, reason };
  const data = read(answer);
  return data === null ? { ok: false, reason: unreadable } : { ok: true, data };
}
