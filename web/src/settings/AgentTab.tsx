import { useCallback, useEffect, useState } from 'preact/hooks';
import { useObservable } from '../app/observable';
import { useServices } from '../app/services';
import { useAgentAway } from '../app/useAgentAway';
import type { AgentStatus } from '../lib/agentApi';
import { AWAY_TITLES, awayText } from '../lib/agentAway';
import { AgentOffer } from '../ui/AgentOffer';
import { PowerIcon } from '../ui/icons';
import { ToggleRow } from '../ui/Toggle';
import { StartPageGuide } from './StartPageGuide';
import { UpdateSection } from './UpdateSection';
import './AgentTab.css';

/** What quitting stops, said before the question; the agent also serves a page it opened. */
const QUIT = '시작 메뉴에서 "Hubora"를 다시 실행할 때까지 실시간 정보와 프로그램·파일 위젯이 멈춥니다.';
const QUIT_OWN_PAGE =
  '이 페이지도 에이전트가 보내 줍니다. 시작 메뉴에서 "Hubora"를 다시 실행할 때까지 실시간 정보와 프로그램·파일 위젯이 멈추고, 새 탭에는 마지막으로 저장해 둔 페이지가 열립니다.';

/** The agent applies a switch and answers at once; its status is re-read a moment later. */
const REREAD_MS = 200;

export function AgentTab() {
  const { agent, stats, reach } = useServices();
  const { state } = useObservable(stats);
  const away = useAgentAway();
  const port = state.port;
  const [status, setStatus] = useState<AgentStatus | null>(null);
  const [quitStep, setQuitStep] = useState<'idle' | 'confirm' | 'done'>('idle');

  const reread = useCallback(() => agent.status().then(setStatus), [agent]);
  useEffect(() => {
    if (port === null) setStatus(null);
    else void reread();
  }, [port, reread]);

  const change = (request: Promise<unknown>) => {
    void request.then(() => setTimeout(reread, REREAD_MS));
  };

  async function quit() {
    await agent.quit();
    setQuitStep('done');
  }

  const connected = port !== null;
  return (
    <div class="tab-body">
      <div class="agent-summary">
        <span class={`status-dot ${connected ? 'on' : 'off'}`} aria-hidden="true" />
        <div>
          <strong data-testid="agent-connection">
            {connected
              ? `${new URL(reach.origin(port)).host}에 연결됨`
              : away
                ? AWAY_TITLES[away]
                : '에이전트에 연결되어 있지 않습니다'}
          </strong>
          <small class="muted" data-testid="agent-version">
            {status
              ? `버전 ${status.version}`
              : connected
                ? '상태를 읽는 중…'
                : away
                  ? awayText(away, reach.ports[0])
                  : 'Hubora 에이전트를 실행하면 이 컴퓨터의 정보를 볼 수 있습니다.'}
          </small>
        </div>
      </div>
      {!connected && !reach.own && <AgentOffer waiting={[]} />}
      <ToggleRow
        label="트레이 아이콘 숨기기"
        hint="알림 영역에서 아이콘을 감춥니다"
        checked={status?.trayHidden ?? false}
        disabled={!status}
        onChange={(hidden) => change(agent.setTrayShown(!hidden))}
      />
      <ToggleRow
        label="Windows 시작 시 실행"
        hint="로그인하면 에이전트가 자동으로 시작됩니다"
        checked={status?.autostart ?? false}
        disabled={!status}
        onChange={(on) => change(agent.setAutostart(on))}
      />
      <UpdateSection api={agent} connected={connected} />
      <div class="setting-row">
        <span class="setting-text">
          <span>에이전트 종료</span>
          <small>{reach.own ? QUIT_OWN_PAGE : QUIT}</small>
        </span>
        {quitStep === 'idle' && (
          <button type="button" class="button danger" disabled={!connected} onClick={() => setQuitStep('confirm')}>
            <PowerIcon size={16} /> 종료
          </button>
        )}
        {quitStep === 'confirm' && (
          <span class="confirm">
            <button type="button" class="button danger" onClick={quit}>
              정말 종료
            </button>
            <button type="button" class="button" onClick={() => setQuitStep('idle')}>
              취소
            </button>
          </span>
        )}
        {quitStep === 'done' && <span class="muted">종료했습니다</span>}
      </div>
      <StartPageGuide address={`${reach.origin(port ?? reach.ports[0])}/`} />
    </div>
  );
}
