import { DISCOVERY, type AgentReach } from './ports';

export type FetchLike = (url: string, init?: RequestInit) => Promise<Response>;

/** An answer with its status, for routes whose status carries meaning (a bad key, a busy test). */
export interface AgentAnswer {
  status: number;
  /** The parsed JSON body, or null when the body is not JSON. */
  body: unknown;
  /** The ETag, for routes that keep revisions. */
  etag?: string | null;
}

export interface RequestOptions {
  method?: 'GET' | 'POST';
  body?: unknown;
  /** A body sent as it is, typed as the blob says (a picture); instead of `body`. */
  bytes?: Blob;
  /** How long to wait for the answer; some routes legitimately take a minute. */
  timeoutMs?: number;
  /** Lets the caller give up early, for example when the widget goes away. */
  signal?: AbortSignal;
  /** Lets the request outlive the page, for the last save as a tab closes. */
  keepalive?: boolean;
  /** Further request headers, such as the revision a store or a read is conditional on. */
  headers?: Record<string, string>;
}

export interface AgentHttp {
  /** The parsed JSON answer, or null when there is no agent or the answer is unusable. */
  get(path: string): Promise<unknown>;
  post(path: string, body?: unknown): Promise<unknown>;
  /** Status and body, or null when nothing came back (no agent, time-out, dropped connection). */
  request(path: string, options?: RequestOptions): Promise<AgentAnswer | null>;
}

export const REQUEST_TIMEOUT_MS = 15000;

function timeoutSignal(ms: number, outer?: AbortSignal): AbortSignal | undefined {
  if (typeof AbortSignal === 'undefined' || !('timeout' in AbortSignal)) return outer;
  const timeout = AbortSignal.timeout(ms);
  if (!outer) return timeout;
  return 'any' in AbortSignal ? AbortSignal.any([timeout, outer]) : outer;
}

/**
 * Requests to the agent on whatever port the statistics socket found it, at the
 * address `origin` gives for that port. With no port nothing is sent at all; a
 * vanished agent or a garbled answer becomes null so no caller has to guard
 * against exceptions.
 */
export function createAgentHttp(
  getPort: () => number | null,
  fetchFn: FetchLike,
  origin: AgentReach['origin'] = DISCOVERY.origin,
): AgentHttp {
  async function request(path: string, options: RequestOptions = {}): Promise<AgentAnswer | null> {
    const port = getPort();
    if (port === null) return null;
    const init: RequestInit = { method: options.method ?? 'GET', cache: 'no-store' };
    const headers: Record<string, string> = { ...options.headers };
    if (options.body !== undefined) {
      headers['Content-Type'] = 'application/json';
      init.body = JSON.stringify(options.body);
    } else if (options.bytes) {
      init.body = options.bytes;
    }
    if (Object.keys(headers).length) init.headers = headers;
    const signal = timeoutSignal(options.timeoutMs ?? REQUEST_TIMEOUT_MS, options.signal);
    if (signal) init.signal = signal;
    if (options.keepalive) init.keepalive = true;
    try {
      const response = await fetchFn(`${origin(port)}${path}`, init);
      const text = await response.text();
      let body: unknown = null;
      try {
        body = JSON.parse(text) as unknown;
      } catch {
        body = null;
      }
      return { status: response.status, body, etag: response.headers?.get('ETag') ?? null };
    } catch {
      return null;
    }
  }

  const bodyOf = async (path: string, options: RequestOptions) => (await request(path, options))?.body ?? null;
  return {
    get: (path) => bodyOf(path, {}),
    post: (path, body) => bodyOf(path, { method: 'POST', body }),
    request,
  };
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Query strings for agent requests: every value encoded, empty ones left out. */
export function query(params: Record<string, string | number | undefined>): string {
  const parts = Object.entries(params)
    .filter(([, v]) => v !== undefined && v !== '')
    .map(([k, v]) => `${k}=${encodeURIComponent(String(v))}`);
  return parts.length ? `?${parts.join('&')}` : '';
}
