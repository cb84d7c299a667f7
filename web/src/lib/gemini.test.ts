import { describe, expect, it } from 'vitest';
import { geminiPath, geminiRequest, readGemini } from './gemini';

const KEY = 'AIzaSECRET123';

describe('generative text', () => {
  it('builds the request document and the agent path', () => {
    expect(geminiRequest('안녕')).toEqual({
      contents: [{ parts: [{ text: '안녕' }] }],
      generationConfig: { temperature: 0.85, maxOutputTokens: 400 },
    });
    expect(geminiRequest('x', { temperature: 0.2, maxOutputTokens: 100 }).generationConfig).toEqual({
      temperature: 0.2,
      maxOutputTokens: 100,
    });
    expect(geminiPath('a b', 'gemini-2.0-flash')).toBe('/v1/gemini?key=a%20b&model=gemini-2.0-flash');
    expect(geminiPath('k', '../evil')).toBe('/v1/gemini?key=k&model=gemini-flash-lite-latest');
  });

  it.each([
    [
      'an answer',
      { status: 200, body: { candidates: [{ content: { parts: [{ text: ' 네. \n' }] } }] } },
      { kind: 'ok', text: '네.' },
    ],
    [
      'the service refusing the key',
      { status: 400, body: { error: { code: 400, message: `API key not valid: ${KEY}` } } },
      { kind: 'error', message: 'API key not valid: ••••' },
    ],
    [
      'no key',
      { status: 400, body: { error: 'key' } },
      { kind: 'error', message: '위젯 설정에서 API 키를 입력하세요.' },
    ],
    [
      'a network failure',
      { status: 502, body: { error: 'upstream', detail: "Couldn't resolve host" } },
      { kind: 'error', message: "서비스에 연결하지 못했습니다 (Couldn't resolve host)." },
    ],
    [
      'a blocked answer',
      { status: 200, body: { candidates: [{ finishReason: 'SAFETY' }] } },
      { kind: 'error', message: '안전 기준에 걸려 답하지 않았습니다.' },
    ],
    ['an empty answer', { status: 200, body: {} }, { kind: 'error', message: '빈 답이 왔습니다.' }],
    ['no agent', null, { kind: 'error', message: '에이전트가 응답하지 않았습니다. 잠시 뒤에 다시 해 보세요.' }],
  ])('reads %s', (_name, answer, expected) => {
    expect(readGemini(answer, KEY)).toEqual(expected);
  });
});
