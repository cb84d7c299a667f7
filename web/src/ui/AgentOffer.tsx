import { DownIcon, ExternalIcon } from './icons';
import './AgentOffer.css';

/** Where the installer is offered. */
export const INSTALL_URL = 'https://hubora.app/';

/**
 * What the agent adds and how to get it, told once instead of on every card
 * that needs it. `waiting` names the widgets that show up once it runs.
 */
export function AgentOffer({ waiting }: { waiting: string[] }) {
  return (
    <div class="agent-offer" data-testid="agent-offer">
      <p>
        Hubora 에이전트는 이 컴퓨터에서 조용히 실행되는 작은 프로그램입니다. 에이전트가 있으면 실시간 시스템 정보를
        보고, 프로그램과 최근 파일을 열고, 프로세스와 시작 프로그램을 관리하고, 뉴스·시세·일정을 이 페이지로 가져올 수
        있습니다.
      </p>
      {waiting.length > 0 && <p class="muted small">에이전트를 기다리는 위젯: {waiting.join(', ')}</p>}
      <p class="agent-offer-actions">
        <a class="button primary" href={INSTALL_URL} target="_blank" rel="noopener noreferrer">
          <DownIcon size={16} /> 설치 프로그램 받기 <ExternalIcon size={14} />
        </a>
      </p>
      <p class="muted small">
        설치한 뒤 실행하면 이 페이지가 알아서 찾아 연결합니다. 이미 설치했다면 에이전트를 실행해 주세요.
      </p>
    </div>
  );
}
