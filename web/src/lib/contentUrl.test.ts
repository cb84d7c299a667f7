import { describe, expect, it } from 'vitest';
import { contentUrl, isHomeAddress } from './contentUrl';

const AGENT_PAGE = 'http://127.0.0.1:8765';
const VENDOR_PAGE = 'https://hubora.app';

describe('addresses that lead home', () => {
  it.each([
    ['the agent itself', 'http://127.0.0.1:8765/v1/launch?path=/tmp/x'],
    ['another loopback address', 'http://127.45.6.7/'],
    ['loopback as one decimal number', 'http://2130706433:8765/v1/launch'],
    ['loopback in hex', 'http://0x7f.1:8765/v1/kill?name=x'],
    ['loopback in hex as one number', 'http://0x7F000001/'],
    ['loopback in octal', 'http://0177.0.0.1/'],
    ['loopback in octal as one number', 'http://017700000001/'],
    ['loopback with zero-padded parts', 'http://127.000.000.001/'],
    ['loopback shortened', 'http://127.1:8766/v1/quit'],
    ['loopback with a trailing dot', 'http://127.0.0.1./'],
    ['loopback with an encoded trailing dot', 'http://127.0.0.1%2e/'],
    ['loopback in full-width digits', 'http://１２７．０．０．１:8765/'],
    ['loopback over https', 'https://127.0.0.1/'],
    ['IPv6 loopback', 'http://[::1]:8765/v1/data'],
    ['IPv6 loopback written out', 'http://[0:0:0:0:0:0:0:1]/'],
    ['IPv4-mapped loopback', 'http://[::ffff:127.0.0.1]:8765/'],
    ['IPv4-mapped loopback in hex', 'http://[::ffff:7f00:1]/'],
    ['IPv4-mapped unspecified', 'http://[::ffff:0.0.0.0]/'],
    ['IPv6 unspecified', 'http://[::]:8765/'],
    ['unspecified', 'http://0.0.0.0:8765/v1/launch'],
    ['unspecified as one zero', 'http://0:8765/'],
    ['this network', 'http://0.1.2.3/'],
    ['localhost', 'http://localhost:8765/'],
    ['localhost in capitals', 'http://LOCALHOST:8765/'],
    ['localhost with a trailing dot', 'http://localhost.:8765/'],
    ['localhost percent-encoded', 'http://local%68ost/'],
    ['localhost in full-width letters', 'http://ｌｏｃａｌｈｏｓｔ/'],
    ['a name under localhost', 'http://api.localhost/'],
    ['a name under localhost, mixed case and dotted', 'http://Api.LocalHost./'],
    ['with credentials in front', 'http://user:pass@127.0.0.1:8765/'],
    ['with blanks around it', '  http://127.0.0.1:8765/  '],
  ])('%s', (_name, address) => {
    expect(isHomeAddress(address, VENDOR_PAGE)).toBe(true);
    expect(contentUrl(address, VENDOR_PAGE)).toBeNull();
  });

  it.each([
    ['a web site', 'https://news.example/a.jpg'],
    ['a name that only starts like localhost', 'http://localhost.example/'],
    ['a name that ends like localhost', 'http://notlocalhost/'],
    ['a private LAN address', 'http://192.168.0.10/cal.ics'],
    ['a public address', 'http://8.8.8.8/'],
    ['an address that only starts with 127 as a name', 'http://127.example/'],
    ['a public IPv6 address', 'http://[2001:db8::1]/'],
    ['an IPv4-mapped public address', 'http://[::ffff:8.8.8.8]/'],
    ['another port of the vendor’s site', 'https://hubora.app:8443/'],
    ['the vendor’s other domain', 'https://hubora.kr/'],
  ])('%s is shown', (_name, address) => {
    expect(isHomeAddress(address, VENDOR_PAGE)).toBe(false);
    expect(contentUrl(address, VENDOR_PAGE)).toBe(new URL(address).href);
  });

  it('counts the page’s own site as home, in any spelling of its origin', () => {
    expect(contentUrl('https://hubora.app/blog', VENDOR_PAGE)).toBeNull();
    expect(contentUrl('https://HUBORA.APP:443/x', VENDOR_PAGE)).toBeNull();
    expect(contentUrl('http://hubora.app/x', VENDOR_PAGE)).toBe('http://hubora.app/x');
    expect(contentUrl('https://hubora.app/blog', null)).toBe('https://hubora.app/blog');
  });

  it('keeps the scheme rules: only http(s) becomes a picture or a link', () => {
    for (const value of ['javascript:alert(1)', 'data:image/png;base64,AA', 'file:///etc/passwd', 'not a url', '', 7])
      expect(contentUrl(value, AGENT_PAGE)).toBeNull();
  });

  it('judges text that is no absolute address as leading nowhere', () => {
    expect(isHomeAddress('/v1/launch', AGENT_PAGE)).toBe(false);
    expect(isHomeAddress('mailto:a@b.example', AGENT_PAGE)).toBe(false);
  });
});
