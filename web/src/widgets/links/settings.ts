import { readBoolean } from '../types';

export interface Link {
  /** Stable across edits, so tabs and browsers that change different shortcuts merge them one by one. */
  id: string;
  title: string;
  url: string;
}

export interface LinksSettings {
  links: Link[];
  newTab: boolean;
}

export const DEFAULT_LINKS: Link[] = [
  { title: '네이버', url: 'https://www.naver.com/' },
  { title: '유튜브', url: 'https://www.youtube.com/' },
  { title: 'Gmail', url: 'https://mail.google.com/' },
  { title: '다음', url: 'https://www.daum.net/' },
  { title: '위키백과', url: 'https://ko.wikipedia.org/' },
  { title: 'GitHub', url: 'https://github.com/' },
].map((link) => ({ ...link, id: link.url }));

/** Only http(s) addresses become links: a stored "javascript:" must never be clickable. */
export function normalizeUrl(input: string): string | null {
  const text = input.trim();
  if (!text) return null;
  try {
    const url = new URL(/^[a-z][a-z0-9+.-]*:/i.test(text) ? text : `https://${text}`);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
  } catch {
    return null;
  }
}

/**
 * The name a shortcut without one goes by. The agent's icon route answers with
 * the picture alone, not the site's title, so this is the site's host.
 */
export function nameFor(url: string): string {
  return new URL(url).hostname;
}

export function newLinkId(now = Date.now(), random = Math.random): string {
  return `l${now.toString(36)}${Math.floor(random() * 36 ** 4).toString(36)}`;
}

/**
 * The stored shortcuts; anything without a safe address is dropped. Shortcuts
 * stored before they had ids get one from their address, the same in every tab
 * that reads them, until an edit stores it.
 */
export function readLinksSettings(raw: Record<string, unknown>): LinksSettings {
  const stored = Array.isArray(raw.links) ? raw.links : null;
  const taken = new Set<string>();
  const links = stored
    ? stored.flatMap((item) => {
        if (typeof item !== 'object' || item === null) return [];
        const { id, title, url } = item as Record<string, unknown>;
        const safe = typeof url === 'string' ? normalizeUrl(url) : null;
        if (!safe) return [];
        let key = typeof id === 'string' && id && !taken.has(id) ? id : safe;
        for (let n = 2; taken.has(key); n++) key = `${safe}#${n}`;
        taken.add(key);
        return [{ id: key, title: typeof title === 'string' && title.trim() ? title : nameFor(safe), url: safe }];
      })
    : DEFAULT_LINKS;
  return { links, newTab: readBoolean(raw, 'newTab', false) };
}

/** The shortcut at a new address; a name that was only the old host follows the new one. */
export function readdress(link: Link, url: string): Link {
  return { ...link, url, title: link.title === nameFor(link.url) ? nameFor(url) : link.title };
}
