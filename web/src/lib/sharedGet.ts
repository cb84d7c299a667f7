import type { AgentHttp } from './agentHttp';

/**
 * Agent reads that several cards make: whoever asks within `maxAgeMs` of the
 * last ask shares its answer (or the request still on its way), so a page that
 * opens does not fetch the same catalog twice. A read that came to nothing is
 * not kept, and one a person asked for (`fresh`) always goes to the agent.
 */
export function createSharedGet(http: AgentHttp, now: () => number, maxAgeMs: number) {
  const held = new Map<string, { at: number; answer: Promise<unknown> }>();
  return (path: string, fresh = false): Promise<unknown> => {
    const hit = held.get(path);
    if (hit && !fresh && now() - hit.at < maxAgeMs) return hit.answer;
    const answer = http.get(path);
    const entry = { at: now(), answer };
    held.set(path, entry);
    void answer.then((body) => {
      if (body === null && held.get(path) === entry) held.delete(path);
    });
    return answer;
  };
}
