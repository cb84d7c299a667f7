import { readBoolean } from '../types';

export interface Link {
  title: string;
  url: string;
}

export interface LinksSettings {
  links: Link[];
  newTab: boolean;
}

export const DEFAULT_LINKS: Link[] = [
  { title: '네이버', url: 'https://www.naver.com' },
  { title: '유튜브', url: 'https://www.youtube.com' },
  { title: 'Gmail', url: 'https://mail.google.com' },
  { title: '다음', url: 'https://www.daum.net' },
  { title: '위키백과', url: 'https://ko.wikipedia.org' },
  { title: 'GitHub', url: 'https://github.com' },
];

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

export function readLinksSettings(raw: Record<string, unknown>): LinksSettings {
  const stored = Array.isArray(raw.links) ? raw.links : null;
  const links = stored
    ? stored.flatMap((item) => {
        if (typeof item !== 'object' || item === null) return [];
        const { title, url } = item as Record<string, unknown>;
        const safe = typeof url === 'string' ? normalizeUrl(url) : null;
        return safe
          ? [{ title: typeof title === 'string' && title.trim() ? title : new URL(safe).hostname, url: safe }]
          : [];
      })
    : DEFAULT_LINKS;
  return { links, newTab: readBoolean(raw, 'newTab', false) };
}
