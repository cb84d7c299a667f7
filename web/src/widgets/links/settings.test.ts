import { describe, expect, it } from 'vitest';
import { readdress, readLinksSettings } from './settings';

describe('reading shortcuts', () => {
  it('gives ids to shortcuts stored without, the same on every reading, and drops unsafe ones', () => {
    const raw = {
      links: [
        { title: '네이버', url: 'naver.com' },
        { title: '', url: 'https://naver.com/' },
        { id: 'a', title: '스크립트', url: 'javascript:alert(1)' },
        { id: 'a', title: '다음', url: 'https://www.daum.net' },
        { id: 'a', title: '또 다음', url: 'https://www.daum.net' },
      ],
    };
    const read = readLinksSettings(raw).links;
    expect(read).toEqual([
      { id: 'https://naver.com/', title: '네이버', url: 'https://naver.com/' },
      { id: 'https://naver.com/#2', title: 'naver.com', url: 'https://naver.com/' },
      { id: 'a', title: '다음', url: 'https://www.daum.net/' },
      { id: 'https://www.daum.net/', title: '또 다음', url: 'https://www.daum.net/' },
    ]);
    expect(readLinksSettings(raw).links).toEqual(read);
  });

  it.each([
    ['a name of its own stays', '네이버', '네이버'],
    ['a name that was only the host follows the address', 'naver.com', 'www.daum.net'],
  ])('%s', (_name, title, expected) => {
    const moved = readdress({ id: 'x', title, url: 'https://naver.com/' }, 'https://www.daum.net/');
    expect(moved).toEqual({ id: 'x', title: expected, url: 'https://www.daum.net/' });
  });
});
