import { isRecord, query, type AgentAnswer } from './agentHttp';

export const DEFAULT_MODEL = 'gemini-flash-lite-latest';
export const DEFAULT_TEMPERATURE = 0.85;
export const DEFAULT_MAX_TOKENS = 400;
/** The agent waits 30 s for the service; we wait a little longer for the agent. */
export const GEMINI_TIMEOUT_MS = 35000;

const MODEL = /^[A-Za-z0-9._-]{1,80}$/;

export function isModelName(text: string): boolean {
  return MODEL.test(text);
}

export interface GeminiOptions {
  temperature?: number;
  maxOutputTokens?: number;
}

export function geminiPath(key: string, model: string): string {
  return `/v1/gemini${query({ key, model: isModelName(model) ? model : DEFAULT_MODEL })}`;
}

export function geminiRequest(prompt: string, options: GeminiOptions = {}) {
  return {
    contents: [{ parts: [{ text: prompt }] }],
    generationConfig: {
      temperature: options.temperature ?? DEFAULT_TEMPERATURE,
      maxOutputTokens: options.maxOutputTokens ?? DEFAULT_MAX_TOKENS,
    },
  };
}

export type GeminiOutcome = { kind: 'ok'; text: string } | { kind: 'error'; message: string };

/** Never let the key reach the screen, even if a service repeats it back. */
function hideKey(text: string, key: string): string {
  return key.length >= 4 ? text.split(key).join('••••') : text;
}

/** The answer text, or the service's own error message, or why there was no answer. */
export function readGemini(answer: AgentAnswer | null, key: string): GeminiOutcome {
  const fail = (message: string): GeminiOutcome => ({ kind: 'error', message: hideKey(message, key) });
  if (!answer) return fail('에이전트가 응답하지 않았습니다. 잠시 뒤에 다시 해 보세요.');
  const body = answer.body;
  if (answer.status === 400 && isRecord(body) && body.error === 'key')
    return fail('위젯 설정에서 API 키를 입력하세요.');
  if (answer.status === 502 && isRecord(body) && body.error === 'upstream') {
    const detail = typeof body.detail === 'string' && body.detail ? ` (${body.detail})` : '';
    return fail(`서비스에 연결하지 못했습니다${detail}.`);
  }
  if (isRecord(body) && isRecord(body.error) && typeof body.error.message === 'string') return fail(body.error.message);
  if (answer.status !== 200 || !isRecord(body)) return fail(`답을 받지 못했습니다 (${answer.status}).`);
  const candidate = Array.isArray(body.candidates) && isRecord(body.candidates[0]) ? body.candidates[0] : null;
  const content = candidate && isRecord(candidate.content) ? candidate.content : null;
  const part = content && Array.isArray(content.parts) && isRecord(content.parts[0]) ? content.parts[0] : null;
  if (part && typeof part.text === 'string' && part.text.trim()) return { kind: 'ok', text: part.text.trim() };
  if (candidate && candidate.finishReason === 'SAFETY') return fail('안전 기준에 걸려 답하지 않았습니다.');
  return fail('빈 답이 왔습니다.');
}
