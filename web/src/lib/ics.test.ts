import { describe, expect, it } from 'vitest';
import { icsPath, normalizeCalendarUrl, readIcs, upcoming } from './ics';

describe('calendar feed', () => {
  it.each([
    [
      'events',
      {
        events: [
          { date: '2024-03-01', time: '09:30', title: '회의' },
          { date: '2024-03-01', time: null, title: '휴가' },
          { date: 'x', title: 'bad' },
        ],
      },
      {
        kind: 'ok',
        events: [
          { date: '2024-03-01', time: '09:30', title: '회의' },
          { date: '2024-03-01', time: null, title: '휴가' },
        ],
      },
    ],
    ['a network failure', { events: [], error: 'network' }, { kind: 'error', message: '연결할 수 없음' }],
    [
      'an upstream status',
      { events: [], error: 'http', status: 404 },
      { kind: 'error', message: '서버 오류 (HTTP 404)' },
    ],
    [
      'a page that is no calendar',
      { events: [], error: 'notics' },
      { kind: 'error', message: 'iCalendar(.ics) 형식이 아닌 주소' },
    ],
    ['no agent', null, { kind: 'error', message: '에이전트 응답 없음' }],
  ])('reads %s', (_name, answer, expected) => {
    expect(readIcs(answer)).toEqual(expected);
  });

  it('groups upcoming days with all-day events first, then by time, within the limit', () => {
    const today = new Date(2024, 2, 1, 15, 0);
    const events = [
      { date: '2024-02-28', time: null, title: '지난 일' },
      { date: '2024-03-02', time: '08:00', title: '조깅' },
      { date: '2024-03-01', time: '18:00', title: '저녁' },
      { date: '2024-03-01', time: '09:00', title: '회의' },
      { date: '2024-03-01', time: null, title: '생일' },
      { date: '2024-03-09', time: null, title: '여행' },
      { date: '2025-01-01', time: null, title: '새해' },
    ];
    const groups = upcoming(events, today, 6);
    expect(groups.map((g) => [g.label, g.events.map((e) => e.title)])).toEqual([
      ['오늘 · 3월 1일 (금)', ['생일', '회의', '저녁']],
      ['내일 · 3월 2일 (토)', ['조깅']],
      ['3월 9일 (토)', ['여행']],
      ['2025년 1월 1일 (수)', ['새해']],
    ]);
    expect(upcoming(events, today, 2).flatMap((g) => g.events.map((e) => e.title))).toEqual(['생일', '회의']);
  });

  it('asks the agent with the address encoded and fresh only on request', () => {
    expect(icsPath('webcal://cal.kr/a b.ics', false)).toBe('/v1/ics?url=webcal%3A%2F%2Fcal.kr%2Fa%20b.ics');
    expect(icsPath('https://c.kr/x.ics', true)).toBe('/v1/ics?url=https%3A%2F%2Fc.kr%2Fx.ics&fresh=1');
  });

  it.each([
    [' webcal://p01.icloud.com/published/2/abc ', 'webcal://p01.icloud.com/published/2/abc'],
    ['https://calendar.google.com/x/basic.ics', 'https://calendar.google.com/x/basic.ics'],
    ['ftp://x/y.ics', null],
    ['calendar.google.com', null],
  ])('accepts calendar address %s', (input, expected) => {
    expect(normalizeCalendarUrl(input)).toBe(expected);
  });
});
