import type { AgentReach } from './ports';
import { isLiveComputer, type StatsState } from './statsLink';

/**
 * Why a page has no agent to speak to, when it can tell: the agent on its
 * port runs for another user of this computer, or the agent that served the
 * page is not answering (the page never turns to another one).
 */
export type AgentAway = 'other-user' | 'stopped';

export function agentAway(state: Pick<StatsState, 'source' | 'refused'>, own: boolean): AgentAway | null {
  if (isLiveComputer(state.source)) return null;
  if (state.refused === 'user') return 'other-user';
  return own && state.source !== null ? 'stopped' : null;
}

export const AWAY_TITLES: Record<AgentAway, string> = {
  'other-user': '다른 사용자의 에이전트',
  stopped: 'Hubora가 실행 중이 아닙니다',
};

/** What a card that needs the agent says while another user's agent holds the page's port. */
export const OTHER_USER_WAITING = '이 포트의 에이전트는 다른 사용자의 것입니다.';

export function awayText(away: AgentAway, port: number): string {
  return away === 'other-user'
    ? `이 포트(${port})의 에이전트는 다른 사용자의 것입니다. 내 에이전트의 트레이 메뉴에서 페이지를 열어 주세요.`
    : `이 페이지를 보내 주는 Hubora 프로그램(에이전트, 포트 ${port})이 꺼져 있습니다. 시작 메뉴에서 "Hubora"를 실행하면 이 페이지가 바로 다시 연결합니다. 그때까지는 마지막으로 저장된 설정을 보여 줍니다.`;
}

/**
 * The words for the system card in place of its usual notice: always for
 * another user's agent; for a stopped one only while no last figures are kept
 * (those have their own "reconnecting" words).
 */
export function awayNotice(state: Pick<StatsState, 'source' | 'refused'>, reach: AgentReach): string | null {
  const away = agentAway(state, reach.own);
  if (away === 'other-user' || (away === 'stopped' && state.source === 'demo')) return awayText(away, reach.ports[0]);
  return null;
}
