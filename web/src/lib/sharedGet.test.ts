import { describe, expect, it } from 'vitest';
import type { AgentHttp } from './agentHttp';
import { createSharedGet } from './sharedGet';

function counting(answers: unknown[]) {
  const asked: string[] = [];
  const http: AgentHttp = {
    get: async (path) => {
      asked.push(path);
      return answers.shift() ?? null;
    },
    post: async () => null,
    request: async () => null,
  };
  return { http, asked };
}

describe('createSharedGet', () => {
  it('gives callers within the time one request, and asks again after it', async () => {
    let now = 0;
    const { http, asked } = counting([['a'], ['b']]);
    const get = createSharedGet(http, () => now, 10_000);
    const [first, second] = await Promise.all([get('/v1/apps'), get('/v1/apps')]);
    expect(first).toEqual(['a']);
    expect(second).toBe(first);
    now = 9_999;
    expect(await get('/v1/apps')).toEqual(['a']);
    now = 10_000;
    expect(await get('/v1/apps')).toEqual(['b']);
    expect(asked).toEqual(['/v1/apps', '/v1/apps']);
  });

  it('asks again for a fresh read and shares that one from then on', async () => {
    const { http, asked } = counting([['a'], ['b']]);
    const get = createSharedGet(http, () => 0, 10_000);
    expect(await get('/v1/apps')).toEqual(['a']);
    expect(await get('/v1/apps', true)).toEqual(['b']);
    expect(await get('/v1/apps')).toEqual(['b']);
    expect(asked).toHaveLength(2);
  });

  it('keeps no failure: the next caller asks again', async () => {
    const { http, asked } = counting([null, ['a']]);
    const get = createSharedGet(http, () => 0, 10_000);
    expect(await get('/v1/apps')).toBeNull();
    expect(await get('/v1/apps')).toEqual(['a']);
    expect(asked).toHaveLength(2);
  });
});
