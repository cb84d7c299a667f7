import { describe, expect, it } from 'vitest';
import { renderMarkdown } from './markdown';

describe('answers in Markdown', () => {
  it.each([
    [
      'bold and lists',
      '**굵게** 그리고\n\n- 하나\n- 둘',
      '<p><strong>굵게</strong> 그리고</p>\n<ul>\n<li>하나</li>\n<li>둘</li>\n</ul>\n',
    ],
    ['a script stays text', '<script>window.x=1</script>', '<p>&lt;script&gt;window.x=1&lt;/script&gt;</p>\n'],
    ['inline markup stays text', 'a <img src=x onerror=alert(1)> b', '<p>a &lt;img src=x onerror=alert(1)&gt; b</p>\n'],
    ['a javascript: link is no link', '[누르기](javascript:alert(1))', '<p>[누르기](javascript:alert(1))</p>\n'],
    ['a data: link is no link', '[x](data:text/html,hi)', '<p>[x](data:text/html,hi)</p>\n'],
    [
      'a picture is not fetched, only linked',
      '![a](https://track.example/p.png)',
      '<p>!<a href="https://track.example/p.png" target="_blank" rel="noopener noreferrer">a</a></p>\n',
    ],
    [
      'a web link opens apart',
      '[문서](https://example.com/a)',
      '<p><a href="https://example.com/a" target="_blank" rel="noopener noreferrer">문서</a></p>\n',
    ],
    ['code keeps its text', '`<b>`', '<p><code>&lt;b&gt;</code></p>\n'],
    [
      'a link to the agent is no link',
      '[실행](http://127.0.0.1:8765/v1/launch?path=/tmp/x)',
      '<p>[실행](http://127.0.0.1:8765/v1/launch?path=/tmp/x)</p>\n',
    ],
    [
      'a bare address of this computer stays text',
      '여기 http://localhost:8765/v1/quit 보기',
      '<p>여기 http://localhost:8765/v1/quit 보기</p>\n',
    ],
    [
      'an autolink to loopback in another spelling stays text',
      '<http://2130706433:8765/v1/kill?name=a>',
      '<p>&lt;http://2130706433:8765/v1/kill?name=a&gt;</p>\n',
    ],
    [
      'a reference link to IPv6 loopback is no link',
      '[a][r]\n\n[r]: http://[::1]:8765/v1/data',
      '<p>[a][r]</p>\n<p>[r]: http://[::1]:8765/v1/data</p>\n',
    ],
  ])('%s', (_name, text, html) => {
    expect(renderMarkdown(text)).toBe(html);
  });
});
