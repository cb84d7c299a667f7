/**
 * The cards a new user chooses from, in two kinds, each said in one line: the
 * welcome offers them and the widgets tab repeats the line. Cards not named
 * here are in the widgets tab only.
 */
export const CARD_KINDS: { kind: string; about: string; cards: { id: string; line: string }[] }[] = [
  {
    kind: '매일 쓰는 카드',
    about: '처음에는 이 카드들이 보입니다.',
    cards: [
      { id: 'weather', line: '지금 날씨와 미세먼지' },
      { id: 'links', line: '자주 가는 사이트를 한 번에' },
      { id: 'news', line: '구독한 뉴스의 새 기사' },
      { id: 'calendar', line: '이번 달 달력과 공휴일, 음력' },
      { id: 'todo', line: '할 일을 적고 지워 가기' },
      { id: 'notes', line: '잠깐 적어 둘 메모' },
    ],
  },
  {
    kind: '이 컴퓨터 카드',
    about: 'Hubora 프로그램(에이전트)이 이 컴퓨터에서 실행 중일 때 보입니다.',
    cards: [
      { id: 'system', line: 'CPU, 메모리, 디스크와 네트워크 사용량' },
      { id: 'processes', line: '메모리나 CPU를 많이 쓰는 프로그램, 끝내기' },
      { id: 'apps', line: '설치된 프로그램을 찾아 실행' },
      { id: 'pinned', line: '자주 여는 프로그램과 파일을 고정' },
      { id: 'recent', line: '최근에 연 파일' },
      { id: 'control', line: '음량과 음악 재생, 화면 잠금과 전원, 시스템 도구' },
    ],
  },
];

const LINES = new Map(CARD_KINDS.flatMap((k) => k.cards.map((c) => [c.id, c.line])));

/** The card's one line, or undefined for a card the welcome does not offer. */
export function cardLine(id: string): string | undefined {
  return LINES.get(id);
}
