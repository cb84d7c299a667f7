import { describe, expect, it } from 'vitest';
import { agentAway, awayNotice, awayText } from './agentAway';
import { agentReach, DISCOVERY } from './ports';
import type { StatsSource } from './statsLink';

const OWN = agentReach({
  protocol: 'http:',
  hostname: '127.0.0.1',
  host: '127.0.0.1:8766',
  port: '8766',
  origin: 'http://127.0.0.1:8766',
});

describe('why the page has no agent', () => {
  it.each([
    ['live figures', 'agent', null, true, null],
    ['live figures after a refusal was forgotten', 'agent', null, false, null],
    ['another user’s agent on the page’s port', 'demo', 'user', true, 'other-user'],
    ['another user’s agent before the demo starts', null, 'user', true, 'other-user'],
    ['another user’s agent after ours had figures', 'reconnecting', 'user', true, 'other-user'],
    ['the page’s own agent stopped', 'demo', null, true, 'stopped'],
    ['the page’s own agent stopped after figures', 'reconnecting', null, true, 'stopped'],
    ['still looking', null, null, true, null],
    ['a page from elsewhere that found nobody', 'demo', null, false, null],
  ] as const)('%s', (_name, source, refused, own, expected) => {
    expect(agentAway({ source: source as StatsSource | null, refused }, own)).toBe(expected);
  });

  it('says which port, plainly', () => {
    expect(awayText('other-user', 8765)).toMatch(/^이 포트\(8765\)의 에이전트는 다른 사용자의 것입니다\./);
    expect(awayText('stopped', 8766)).toMatch(
      /^이 페이지를 보내 주는 Hubora 프로그램\(에이전트, 포트 8766\)이 꺼져 있습니다\. 시작 메뉴에서 "Hubora"를 실행하면/,
    );
  });

  it('leaves the reconnecting words to a stopped agent whose last figures are kept', () => {
    expect(awayNotice({ source: 'reconnecting', refused: null }, OWN)).toBeNull();
    expect(awayNotice({ source: 'demo', refused: null }, OWN)).toBe(awayText('stopped', 8766));
    expect(awayNotice({ source: 'reconnecting', refused: 'user' }, OWN)).toBe(awayText('other-user', 8766));
    expect(awayNotice({ source: 'demo', refused: null }, DISCOVERY)).toBeNull();
  });
});
