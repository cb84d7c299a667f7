import { agentOrigin } from './ports';

export type FetchLike = (url: string, init?: RequestInit) => Promise<Response>;

export interface AgentHttp {
  /** The parsed JSON answer, or null when there is no agent or the answer is unusable. */
  get(path: string): Promise<unknown>;
  post(path: string, body?: unknown): Promise<unknown>;
}

const REQUEST_TIMEOUT_MS = 15000;

/**
 * Requests to the agent on whatever port the statistics socket found it. With no
 * port nothing is sent at all; a vanished agent or a garbled answer becomes null
 * so no caller has to guard against exceptions.
 */
export function createAgentHttp(getPort: () => number | null, fetchFn: FetchLike): AgentHttp {
  async function send(method: 'GET' | 'POST', path: string, body?: unknown): Promise<unknown> {
    const port = getPort();
    if (port === null) return null;
    const init: RequestInit = { method, cache: 'no-store' };
    if (body !== undefined) {
      init.headers = { 'Content-Type': 'application/json' };
      init.body = JSON.stringify(body);
    }
    if (typeof AbortSignal !== 'undefined' && 'timeout' in AbortSignal) {
      init.signal = AbortSignal.timeout(REQUEST_TIMEOUT_MS);
    }
    try {
      const response = await fetchFn(`${agentOrigin(port)}${path}`, init);
      return JSON.parse(await response.text()) as unknown;
    } catch {
      return null;
    }
  }
  return {
    get: (path) => send('GET', path),
    post: (path, body) => send('POST', path, body),
  };
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
