import { describe, expect, it } from 'vitest';
import { plainText, richText, safeUrl } from './richText';

describe('outside text', () => {
  it.each([
    [
      'bold matches',
      '<b>삼성</b>전자 &amp; <b>반도체</b>',
      [
        { text: '삼성', strong: true },
        { text: '전자 & ', strong: false },
        { text: '반도체', strong: true },
      ],
    ],
    [
      'scripts and attributes as tags only',
      '<script>alert(1)</script><img src=x onerror=alert(1)>안녕',
      [{ text: 'alert(1)안녕', strong: false }],
    ],
    [
      'entities, numeric and unknown',
      '&quot;A&quot; &#39;B&#x27; &lt;c&gt; &copy2;',
      [{ text: `"A" 'B' <c> &copy2;`, strong: false }],
    ],
    ['an escaped tag stays text', '&lt;b&gt;x&lt;/b&gt;', [{ text: '<b>x</b>', strong: false }]],
    ['nothing', undefined, []],
  ])('reads %s', (_name, html, expected) => {
    expect(richText(html)).toEqual(expected);
  });

  it('flattens to one line of plain text', () => {
    expect(plainText('  <b>A</b>\n  b  ')).toBe('A b');
  });

  it.each([
    ['https://news.example/a?b=1', 'https://news.example/a?b=1'],
    [' http://x.kr ', 'http://x.kr/'],
    ['javascript:alert(1)', null],
    ['data:text/html,hi', null],
    ['//cdn.example/x.png', null],
    [42, null],
  ])('accepts only web addresses: %s', (value, expected) => {
    expect(safeUrl(value)).toBe(expected);
  });
});
