import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPreviewLoader, mergeFeeds, readFeed, type NewsItem } from './news';
import { browserTimers } from './timers';

const item = (title: string, time: number | null, link: string | null = `https://n.kr/${title}`): NewsItem => ({
  title,
  link,
  source: 's',
  time,
  image: null,
});

describe('news', () => {
  it('reads feed items as text with safe links and a source', () => {
    const answer = {
      items: [
        {
          image: 'https://img.kr/a.jpg',
          link: 'https://news.kr/a',
          pubDate: 'Fri, 01 Mar 2024 09:00:00 +0900',
          source: '',
          title: '<b>속보</b> &amp; 단독',
        },
        { image: 'javascript:x', link: 'javascript:alert(1)', pubDate: 'someday', source: '한겨레', title: '둘째' },
        { image: '', link: '', pubDate: '', source: '', title: '   ' },
        {
          image: 'http://2130706433:8765/v1/launch?path=/tmp/x',
          link: 'http://[::1]:8765/v1/quit',
          pubDate: '',
          source: '',
          title: '이 컴퓨터를 가리키는 기사',
        },
      ],
    };
    expect(readFeed(answer, 'https://www.feeds.example/rss')).toEqual([
      {
        title: '속보 & 단독',
        link: 'https://news.kr/a',
        source: 'feeds.example',
        time: Date.parse('2024-03-01T00:00:00Z'),
        image: 'https://img.kr/a.jpg',
      },
      { title: '둘째', link: null, source: '한겨레', time: null, image: null },
      { title: '이 컴퓨터를 가리키는 기사', link: null, source: 'feeds.example', time: null, image: null },
    ]);
    expect(readFeed({ items: 'x' }, 'https://a')).toBeNull();
  });

  it("names items without a source of their own by the feed's title", () => {
    const items = [
      { title: '첫째', source: '' },
      { title: '둘째', source: '연합뉴스' },
    ];
    const sources = (title: unknown) => readFeed({ title, items }, 'https://rss.example/feed')?.map((i) => i.source);
    expect(sources('<b>한겨레</b> &amp; 뉴스')).toEqual(['한겨레 & 뉴스', '연합뉴스']);
    expect(sources('  ')).toEqual(['rss.example', '연합뉴스']);
    expect(sources(undefined)).toEqual(['rss.example', '연합뉴스']);
  });

  it('merges feeds newest first, undated last, each link once, up to the limit', () => {
    const a = [item('a1', 300), item('a2', null), item('dup', 100)];
    const b = [item('b1', 400), item('dup', 100), item('b2', 200)];
    expect(mergeFeeds([a, b], 10).map((i) => i.title)).toEqual(['b1', 'a1', 'b2', 'dup', 'a2']);
    expect(mergeFeeds([a, b], 2).map((i) => i.title)).toEqual(['b1', 'a1']);
  });
});

describe('preview pictures', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('asks each page once, a few at a time, and gives up on slow ones after the limit', async () => {
    const asked: string[] = [];
    const answers = new Map<string, (v: unknown) => void>();
    const loader = createPreviewLoader({
      timers: browserTimers,
      giveUpMs: 5000,
      parallel: 2,
      fetch: (url) => (asked.push(url), new Promise((done) => answers.set(url, done))),
    });
    const results: Record<string, string | null> = {};
    for (const url of ['p1', 'p2', 'p3', 'p1']) void loader.image(url).then((img) => (results[url] = img));
    await vi.advanceTimersByTimeAsync(0);
    expect(asked).toEqual(['p1', 'p2']);
    answers.get('p1')!({ image: 'https://img.kr/1.png' });
    await vi.advanceTimersByTimeAsync(0);
    expect(asked).toEqual(['p1', 'p2', 'p3']);
    answers.get('p3')!({ image: 'javascript:x' });
    await vi.advanceTimersByTimeAsync(5000);
    answers.get('p2')!({ image: 'https://img.kr/late.png' });
    await vi.advanceTimersByTimeAsync(0);
    expect(results).toEqual({ p1: 'https://img.kr/1.png', p2: null, p3: null });
  });

  it('shows no preview picture that lives on this computer', async () => {
    const loader = createPreviewLoader({
      timers: browserTimers,
      giveUpMs: 5000,
      parallel: 2,
      fetch: async () => ({ image: 'http://localhost:8765/v1/launch?path=x' }),
    });
    expect(await loader.image('https://news.kr/a')).toBeNull();
  });
});
