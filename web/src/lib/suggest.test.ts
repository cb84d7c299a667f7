import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createLookup, readSuggestions, readWiki } from './suggest';
import { browserTimers } from './timers';

describe('suggestions and summaries', () => {
  it.each([
    [
      ['a', 3, 'b', '  ', null],
      ['a', 'b'],
    ],
    [Array.from({ length: 12 }, (_, i) => `s${i}`), Array.from({ length: 10 }, (_, i) => `s${i}`)],
    [{ error: 'x' }, []],
  ])('reads suggestions %#', (answer, expected) => {
    expect(readSuggestions(answer)).toEqual(expected);
  });

  it.each([
    [
      'a full summary',
      { extract: ' 서울은 수도. ', thumbnail: 'https://up.wiki/s.jpg', title: '서울', url: 'https://ko.wiki/서울' },
      {
        title: '서울',
        extract: '서울은 수도.',
        thumbnail: 'https://up.wiki/s.jpg',
        url: 'https://ko.wiki/%EC%84%9C%EC%9A%B8',
      },
    ],
    [
      'no picture, odd link',
      { extract: '글', thumbnail: null, title: 't', url: 'javascript:x' },
      { title: 't', extract: '글', thumbnail: null, url: null },
    ],
    [
      'a picture and link on this computer',
      { extract: '글', thumbnail: 'http://127.1:8765/v1/launch?path=x', title: 't', url: 'http://localhost./v1/quit' },
      { title: 't', extract: '글', thumbnail: null, url: null },
    ],
    ['nothing found', {}, null],
  ])('reads %s', (_name, answer, expected) => {
    expect(readWiki(answer)).toEqual(expected);
  });
});

describe('lookup as you type', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('asks once after the pause and drops answers for older text', async () => {
    const pending = new Map<string, (v: string) => void>();
    const results: [string, string | null][] = [];
    const lookup = createLookup<string>({
      timers: browserTimers,
      delayMs: 200,
      fetch: (text) => new Promise((done) => pending.set(text, done)),
      onResult: (text, result) => results.push([text, result]),
    });
    lookup.type('ㅅ');
    lookup.type('서');
    lookup.type('서울');
    await vi.advanceTimersByTimeAsync(200);
    expect([...pending.keys()]).toEqual(['서울']);
    lookup.type('서울역');
    await vi.advanceTimersByTimeAsync(200);
    pending.get('서울역')!('new');
    pending.get('서울')!('old');
    await vi.advanceTimersByTimeAsync(0);
    lookup.type('  ');
    expect(results).toEqual([
      ['서울역', 'new'],
      ['  ', null],
    ]);
  });
});
