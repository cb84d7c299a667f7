import { isRecord, type AgentHttp } from './agentHttp';

export interface AgentStatus {
  version: string;
  trayHidden: boolean;
  autostart: boolean;
}

/** `rolledBack`: the version whose update the agent undid because it did not start, or ''. */
export type UpdateCheck =
  | { kind: 'failed'; error: string; rolledBack: string }
  | {
      kind: 'info';
      available: boolean;
      current: string;
      latest: string;
      notes: string;
      url: string;
      rolledBack: string;
    };

export type UpdateRun = { ok: true; version: string } | { ok: false; error: string };

const NO_ANSWER = '에이전트가 응답하지 않습니다';

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** The desktop-shell endpoints of the agent, with their answers checked. */
export function createAgentApi(http: AgentHttp) {
  async function status(): Promise<AgentStatus | null> {
    const answer = await http.get('/v1/agent');
    if (!isRecord(answer) || typeof answer.version !== 'string') return null;
    return {
      version: answer.version,
      trayHidden: answer.trayHidden === true,
      autostart: answer.autostart === true,
    };
  }

  async function checkUpdate(): Promise<UpdateCheck> {
    const answer = await http.get('/v1/update/check');
    if (!isRecord(answer)) return { kind: 'failed', error: NO_ANSWER, rolledBack: '' };
    const rolledBack = text(answer.rolledBack);
    if (typeof answer.error === 'string') return { kind: 'failed', error: answer.error, rolledBack };
    return {
      kind: 'info',
      available: answer.available === true,
      current: text(answer.current),
      latest: text(answer.latest),
      notes: text(answer.notes),
      url: text(answer.url),
      rolledBack,
    };
  }

  async function runUpdate(): Promise<UpdateRun> {
    const answer = await http.post('/v1/update/run');
    if (!isRecord(answer)) return { ok: false, error: NO_ANSWER };
    if (answer.ok === true) return { ok: true, version: text(answer.version) };
    return { ok: false, error: text(answer.error) || NO_ANSWER };
  }

  return {
    status,
    checkUpdate,
    runUpdate,
    setTrayShown: (show: boolean) => http.post(`/v1/tray?show=${show}`),
    setAutostart: (on: boolean) => http.post(`/v1/autostart?on=${on}`),
    quit: () => http.post('/v1/quit'),
  };
}

export type AgentApi = ReturnType<typeof createAgentApi>;
