import { safeUrl } from './richText';

/**
 * Addresses that come in as content (feed items, previews, thumbnails, AI
 * answers) can name this computer: the agent's own actions, another local
 * server, the page's own site. An <img> or a link to one of them is a request
 * nobody meant to make, so such addresses are neither loaded nor linked. The
 * browser's own URL parser has already turned every spelling (2130706433,
 * 0x7f.1, 127.1, full-width digits, LOCALHOST.) into its one canonical form,
 * so only that form is judged here.
 */

/** 127.0.0.0/8 is loopback; 0.0.0.0/8 reaches this computer too on common systems. */
function isHomeFirstOctet(octet: number): boolean {
  return octet === 127 || octet === 0;
}

const IPV4 = /^(\d{1,3})\.\d{1,3}\.\d{1,3}\.\d{1,3}$/;

/** The eight 16-bit groups of a canonical IPv6 host as the URL parser writes it ("[::ffff:7f00:1]"). */
function ipv6Groups(host: string): number[] | null {
  if (!host.startsWith('[') || !host.endsWith(']')) return null;
  const text = host.slice(1, -1);
  const read = (part: string) => (part === '' ? [] : part.split(':').map((group) => parseInt(group, 16)));
  const [head, tail] = text.includes('::') ? text.split('::') : [text, ''];
  const front = read(head);
  const back = read(tail);
  return [...front, ...new Array<number>(8 - front.length - back.length).fill(0), ...back];
}

/** "::" and "::1", and an IPv4-mapped form of a home IPv4 address ("::ffff:7f00:1"). */
function isHomeIpv6(groups: number[]): boolean {
  if (!groups.slice(0, 5).every((g) => g === 0)) return false;
  if (groups[5] === 0xffff) return isHomeFirstOctet(groups[6] >> 8);
  return groups[5] === 0 && groups[6] === 0 && groups[7] <= 1;
}

/** "localhost" and every name under it, with or without the trailing dot of a fully qualified name. */
function isLocalhostName(host: string): boolean {
  const name = host.endsWith('.') ? host.slice(0, -1) : host;
  return name === 'localhost' || name.endsWith('.localhost');
}

function isHomeHost(host: string): boolean {
  const v4 = IPV4.exec(host);
  if (v4) return isHomeFirstOctet(Number(v4[1]));
  const v6 = ipv6Groups(host);
  if (v6) return isHomeIpv6(v6);
  return isLocalhostName(host);
}

/** The page's own origin where there is one (not in tests, which pass theirs). */
function currentOrigin(): string | null {
  return typeof location === 'undefined' ? null : location.origin;
}

/**
 * Whether an address leads back to this computer or to the page's own site:
 * a loopback or unspecified host, localhost in any spelling, or `pageOrigin`.
 * Text that is no absolute URL names nothing and is not home.
 */
export function isHomeAddress(value: string, pageOrigin: string | null = currentOrigin()): boolean {
  let url: URL;
  try {
    url = new URL(value.trim());
  } catch {
    return false;
  }
  return isHomeHost(url.hostname) || (pageOrigin !== null && url.origin === pageOrigin);
}

/**
 * An address from outside that may be shown as a picture or a link: http(s)
 * only, and never one that leads home. Anything else is null, and the card
 * shows what it shows for an item without a picture or link.
 */
export function contentUrl(value: unknown, pageOrigin: string | null = currentOrigin()): string | null {
  const url = safeUrl(value);
  return url !== null && !isHomeAddress(url, pageOrigin) ? url : null;
}
