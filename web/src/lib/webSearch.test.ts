import { describe, expect, it } from 'vitest';
import { readErrata, readSearch, searchPath } from './webSearch';

const KEYS = { naverId: 'id&1', naverSecret: 's/2', kakaoKey: 'k 3' };

describe('web search', () => {
  it.each([
    ['naver', 'news', 1, '/v1/naver/news?query=%EA%B0%80%20%EB%82%98&display=10&start=1&cid=id%261&csec=s%2F2'],
    ['naver', 'blog', 150, '/v1/naver/blog?query=%EA%B0%80%20%EB%82%98&display=10&start=1000&cid=id%261&csec=s%2F2'],
    ['kakao', 'web', 3, '/v1/kakao/web?query=%EA%B0%80%20%EB%82%98&size=10&page=3&key=k%203'],
    ['kakao', 'book', 80, '/v1/kakao/book?query=%EA%B0%80%20%EB%82%98&size=10&page=50&key=k%203'],
  ] as const)('asks %s/%s for page %i', (provider, category, page, path) => {
    expect(searchPath(provider, category, '가 나', page, KEYS)).toBe(path);
  });

  it('reads Naver results as text with bold matches, safe links and a short meta line', () => {
    const body = {
      total: 25,
      items: [
        {
          title: '<b>하늘</b> &amp; 땅',
          link: 'https://n.news/1',
          originallink: 'https://press.kr/a',
          description: '설명 <b>하늘</b>',
          pubDate: 'Fri, 01 Mar 2024 09:00:00 +0900',
        },
        {
          title: '나쁜 링크',
          link: 'javascript:alert(1)',
          bloggername: '<i>블로거</i>',
          postdate: '20240229',
          thumbnail: 'data:x',
        },
        {
          title: '이 컴퓨터를 가리키는 결과',
          originallink: 'http://127.0.0.1:8765/v1/kill?name=x',
          link: 'https://n.news/3',
          thumbnail: 'http://0x7f.1:8765/v1/launch?path=x',
          image: 'https://img.kr/3.jpg',
        },
      ],
    };
    const outcome = readSearch('naver', { status: 200, body }, 2);
    expect(outcome).toMatchObject({ kind: 'ok', total: 25, hasNext: true });
    if (outcome.kind !== 'ok') return;
    expect(outcome.hits[0]).toEqual({
      title: [
        { text: '하늘', strong: true },
        { text: ' & 땅', strong: false },
      ],
      snippet: [
        { text: '설명 ', strong: false },
        { text: '하늘', strong: true },
      ],
      url: 'https://press.kr/a',
      image: null,
      meta: '2024. 3. 1.',
    });
    expect(outcome.hits[1]).toMatchObject({ url: null, image: null, meta: '블로거 · 2024. 2. 29.' });
    // An address of this computer is passed over for the item's other one.
    expect(outcome.hits[2]).toMatchObject({ url: 'https://n.news/3', image: 'https://img.kr/3.jpg' });
    expect(readSearch('naver', { status: 200, body }, 3)).toMatchObject({ hasNext: false });
  });

  it('reads Kakao results and its end flag', () => {
    const body = {
      meta: { total_count: 300, is_end: false },
      documents: [
        {
          title: '책',
          contents: '',
          url: 'https://b.kr',
          thumbnail: 'https://img.kr/t.jpg',
          authors: ['가', '나'],
          publisher: '출판사',
        },
      ],
    };
    expect(readSearch('kakao', { status: 200, body }, 1)).toEqual({
      kind: 'ok',
      total: 300,
      hasNext: true,
      hits: [
        {
          title: [{ text: '책', strong: false }],
          snippet: [],
          url: 'https://b.kr/',
          image: 'https://img.kr/t.jpg',
          meta: '출판사 · 가, 나',
        },
      ],
    });
  });

  it.each([
    ['a refused key', { status: 401, body: { errorMessage: 'Authentication failed' } }, { kind: 'badkey' }],
    ['a forbidden key', { status: 403, body: {} }, { kind: 'badkey' }],
    ['missing keys', { status: 400, body: { error: 'query/cid/csec' } }, { kind: 'nokey' }],
    [
      'an unreachable service',
      { status: 502, body: { error: 'upstream' } },
      { kind: 'failed', message: '검색 서비스에 연결하지 못했습니다.' },
    ],
    [
      'a quota refusal',
      { status: 429, body: { errorMessage: 'Rate limit' } },
      { kind: 'failed', message: '검색 서비스 오류: Rate limit' },
    ],
    ['no agent', null, { kind: 'failed', message: '에이전트가 응답하지 않습니다.' }],
  ])('tells %s apart', (_name, answer, expected) => {
    expect(readSearch('naver', answer, 1)).toEqual(expected);
  });

  it.each([
    [{ status: 200, body: { errata: '삼성전자' } }, '삼섬전자', '삼성전자'],
    [{ status: 200, body: { errata: '' } }, '삼성전자', ''],
    [{ status: 200, body: { errata: '같음' } }, ' 같음 ', ''],
    [{ status: 401, body: {} }, 'x', ''],
  ])('reads the spelling hint %#', (answer, asked, expected) => {
    expect(readErrata(answer, asked)).toBe(expected);
  });
});
