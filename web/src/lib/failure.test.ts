import { describe, expect, it } from 'vitest';
import { outcomeOf, relayFailure } from './failure';

describe('failures the agent reports', () => {
  it.each([
    ['no answer', null, '에이전트 응답 없음'],
    ['a transport failure', { items: [], error: 'network' }, '연결할 수 없음'],
    ['an error status', { items: [], error: 'http', status: 500 }, '서버 오류 (HTTP 500)'],
    ['an error status without its number', { days: [], total: '', error: 'http' }, '서버 오류'],
    ['a success', { items: [] }, null],
    ['a list', [], null],
  ])('%s', (_name, answer, reason) => {
    expect(relayFailure(answer)).toBe(reason);
  });

  it('an empty success is data, never a failure; an unreadable one is', () => {
    const read = (a: unknown) => ((a as { items?: unknown }).items as unknown[] | undefined) ?? null;
    expect(outcomeOf({ items: [] }, read)).toEqual({ ok: true, data: [] });
    expect(outcomeOf({ items: [], error: 'network' }, read)).toEqual({ ok: false, reason: '연결할 수 없음' });
    expect(outcomeOf({ other: 1 }, read)).toEqual({ ok: false, reason: '알 수 없는 응답' });
  });
});
