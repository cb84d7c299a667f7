import { isRecord, type AgentAnswer } from './agentHttp';

/** Why an agent that is there will not serve this page: it runs for another user of this computer. */
export type Refusal = 'user';

/** The agent refuses every request from another user's programs with 403 {"error":"user"}. */
export function refusalOf(answer: AgentAnswer | null): Refusal | null {
  return answer?.status === 403 && isRecord(answer.body) && answer.body.error === 'user' ? 'user' : null;
}
