import { describe, expect, it, vi } from 'vitest';
import { createAgentHttp, query, type FetchLike } from './agentHttp';
import { createAgentApi } from './agentApi';

function answering(body: string | Error): FetchLike {
  return vi.fn(async () => {
    if (body instanceof Error) throw body;
    return new Response(body);
  });
}

describe('agent requests', () => {
  it('sends nothing while there is no agent port', async () => {
    const fetchFn = answering('{}');
    const api = createAgentApi(createAgentHttp(() => null, fetchFn));
    expect(await api.status()).toBeNull();
    expect(await api.quit()).toBeNull();
    expect(fetchFn).not.toHaveBeenCalled();
  });

  it('sends every request to the discovered port', async () => {
    const fetchFn = answering('{"autostart":true}');
    const api = createAgentApi(createAgentHttp(() => 8766, fetchFn));
    await api.setAutostart(false);
    await api.setTrayShown(true);
    expect(vi.mocked(fetchFn).mock.calls.map(([url, init]) => `${init?.method} ${url}`)).toEqual([
      'POST http://127.0.0.1:8766/v1/autostart?on=false',
      'POST http://127.0.0.1:8766/v1/tray?show=true',
    ]);
  });

  it('sends to the address the page reaches its agent at', async () => {
    const fetchFn = answering('{}');
    await createAgentHttp(
      () => 8766,
      fetchFn,
      () => 'http://localhost:8766',
    ).get('/v1/agent');
    expect(vi.mocked(fetchFn).mock.calls[0][0]).toBe('http://localhost:8766/v1/agent');
  });

  it('posts JSON documents with their content type', async () => {
    const fetchFn = answering('{"ok":true}');
    await createAgentHttp(() => 8765, fetchFn).post('/v1/data', { ts: 1, blob: 'x' });
    const init = vi.mocked(fetchFn).mock.calls[0][1]!;
    expect(init.headers).toEqual({ 'Content-Type': 'application/json' });
    expect(init.body).toBe('{"ts":1,"blob":"x"}');
  });

  it.each([
    [
      'a full answer',
      '{"trayHidden":true,"autostart":false,"version":"0.1.1"}',
      { version: '0.1.1', trayHidden: true, autostart: false },
    ],
    [
      'flags that are not booleans',
      '{"trayHidden":"yes","autostart":1,"version":"0.1.1"}',
      { version: '0.1.1', trayHidden: false, autostart: false },
    ],
    ['no version', '{"trayHidden":true}', null],
    ['an error page', '<html>oops</html>', null],
    ['a dropped connection', new TypeError('Failed to fetch'), null],
  ])('reads the status from %s', async (_name, body, expected) => {
    const api = createAgentApi(createAgentHttp(() => 8765, answering(body)));
    expect(await api.status()).toEqual(expected);
  });

  it.each([
    [
      'an available update',
      '{"available":true,"current":"0.1.1","latest":"0.1.2","notes":"고침","url":"https://x"}',
      {
        kind: 'info',
        available: true,
        current: '0.1.1',
        latest: '0.1.2',
        notes: '고침',
        url: 'https://x',
        rolledBack: '',
      },
    ],
    [
      'a rollback',
      '{"available":true,"current":"0.1.1","latest":"0.1.2","notes":"","rolledBack":"0.1.2","url":"https://x"}',
      {
        kind: 'info',
        available: true,
        current: '0.1.1',
        latest: '0.1.2',
        notes: '',
        url: 'https://x',
        rolledBack: '0.1.2',
      },
    ],
    [
      'a failure text',
      '{"error":"네트워크 오류: 서버에 연결할 수 없습니다"}',
      { kind: 'failed', error: '네트워크 오류: 서버에 연결할 수 없습니다', rolledBack: '' },
    ],
    [
      'a failure after a rollback',
      '{"error":"매니페스트 서명 오류","rolledBack":"0.1.2"}',
      { kind: 'failed', error: '매니페스트 서명 오류', rolledBack: '0.1.2' },
    ],
    ['garbage', 'nope', { kind: 'failed', error: '에이전트가 응답하지 않습니다', rolledBack: '' }],
  ])('reads an update check with %s', async (_name, body, expected) => {
    const api = createAgentApi(createAgentHttp(() => 8765, answering(body)));
    expect(await api.checkUpdate()).toEqual(expected);
  });

  it.each([
    ['a started update', '{"ok":true,"version":"0.1.2"}', { ok: true, version: '0.1.2' }],
    ['a refusal', '{"error":"이미 최신 버전입니다","ok":false}', { ok: false, error: '이미 최신 버전입니다' }],
    ['a refusal without text', '{"ok":false}', { ok: false, error: '에이전트가 응답하지 않습니다' }],
  ])('reads an update run with %s', async (_name, body, expected) => {
    const api = createAgentApi(createAgentHttp(() => 8765, answering(body)));
    expect(await api.runUpdate()).toEqual(expected);
  });
});

describe('agent requests with their status', () => {
  it.each([
    [
      'a JSON answer',
      new Response('{"busy":true}', { status: 429 }),
      { status: 429, body: { busy: true }, etag: null },
    ],
    ['a body that is not JSON', new Response('<html>', { status: 502 }), { status: 502, body: null, etag: null }],
    ['an empty body', new Response('', { status: 200 }), { status: 200, body: null, etag: null }],
    [
      'a revision',
      new Response('{}', { status: 200, headers: { ETag: '"7"' } }),
      { status: 200, body: {}, etag: '"7"' },
    ],
    ['a dropped connection', new TypeError('Failed to fetch'), null],
  ])('reads %s', async (_name, outcome, expected) => {
    const fetchFn: FetchLike = vi.fn(async () => {
      if (outcome instanceof Error) throw outcome;
      return outcome;
    });
    expect(await createAgentHttp(() => 8765, fetchFn).request('/v1/speedtest')).toEqual(expected);
  });

  it('sends the headers it is given beside the body type', async () => {
    const fetchFn = vi.fn<FetchLike>(async () => new Response('{}'));
    await createAgentHttp(() => 8765, fetchFn).request('/v1/data', {
      method: 'POST',
      body: { a: 1 },
      headers: { 'If-Match': '"7"' },
    });
    expect(fetchFn.mock.calls[0][1]?.headers).toEqual({ 'If-Match': '"7"', 'Content-Type': 'application/json' });
  });

  it('builds query strings with every value encoded and empty ones left out', () => {
    expect(query({ q: '삼성 전자&x', display: 10, sort: '', page: undefined })).toBe(
      '?q=%EC%82%BC%EC%84%B1%20%EC%A0%84%EC%9E%90%26x&display=10',
    );
    expect(query({})).toBe('');
  });
});
