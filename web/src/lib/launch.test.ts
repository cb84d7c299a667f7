import { describe, expect, it } from 'vitest';
import type { AgentAnswer, AgentHttp } from './agentHttp';
import { iconUrl, launchPath } from './launch';

function fakeHttp(answer: AgentAnswer | null) {
  const calls: Array<{ path: string; method?: string }> = [];
  const http: AgentHttp = {
    get: async () => null,
    post: async () => null,
    request: async (path, options) => {
      calls.push({ path, method: options?.method });
      return answer;
    },
  };
  return { http, calls };
}

describe('launchPath', () => {
  it.each([
    [{ status: 200, body: { ok: true } }, 'ok'],
    [{ status: 400, body: { error: 'path' } }, 'missing'],
    [{ status: 500, body: { ok: false } }, 'failed'],
    [{ status: 403, body: { error: 'remote' } }, 'failed'],
    [{ status: 200, body: null }, 'failed'],
    [null, 'offline'],
  ] as const)('reads %j as %s', async (answer, outcome) => {
    expect(await launchPath(fakeHttp(answer).http, 'C:\\a.exe')).toBe(outcome);
  });

  it('posts the path with every character encoded', async () => {
    const { http, calls } = fakeHttp({ status: 200, body: { ok: true } });
    await launchPath(http, "C:\\Program Files\\O'Brien & Co\\a#1?.exe");
    expect(calls).toEqual([
      { path: "/v1/launch?path=C%3A%5CProgram%20Files%5CO'Brien%20%26%20Co%5Ca%231%3F.exe", method: 'POST' },
    ]);
  });
});

describe('iconUrl', () => {
  it('names the file in the query on the agent’s port', () => {
    expect(iconUrl('http://127.0.0.1:8766', 'C:\\새 폴더\\a+b.exe')).toBe(
      'http://127.0.0.1:8766/v1/appicon?path=C%3A%5C%EC%83%88%20%ED%8F%B4%EB%8D%94%5Ca%2Bb.exe',
    );
  });
});
