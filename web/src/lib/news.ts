import { isRecord, query } from './agentHttp';
import { contentUrl } from './contentUrl';
import { plainText, safeUrl } from './richText';
import type { Timers } from './timers';

export interface NewsItem {
  title: string;
  link: string | null;
  source: string;
  /** Milliseconds since 1970, or null when the feed's date could not be read. */
  time: number | null;
  image: string | null;
}

export const MAX_FEEDS = 8;
export const DEFAULT_FEEDS = ['https://news.google.com/rss?hl=ko&gl=KR&ceid=KR:ko'];

function hostOf(url: string): string {
  try {
    return new URL(url).hostname.replace(/^www\./, '');
  } catch {
    return '';
  }
}

/**
 * One feed's items; titles arrive with entities decoded but may still hold markup, which is dropped.
 * Each item names where it comes from: its own source, else the feed's title, else the feed's host.
 */
export function readFeed(answer: unknown, feedUrl: string): NewsItem[] | null {
  if (!isRecord(answer) || !Array.isArray(answer.items)) return null;
  const feedName = plainText(answer.title) || hostOf(feedUrl);
  return answer.items.filter(isRecord).flatMap((item) => {
    const title = plainText(item.title);
    if (!title) return [];
    const time = typeof item.pubDate === 'string' ? Date.parse(item.pubDate) : NaN;
    return [
      {
        title,
        link: contentUrl(item.link),
        source: plainText(item.source) || feedName,
        time: Number.isNaN(time) ? null : time,
        image: contentUrl(item.image),
      },
    ];
  });
}

/** All feeds as one list: newest first, undated items after dated ones, each link once. */
export function mergeFeeds(lists: NewsItem[][], limit: number): NewsItem[] {
  const seen = new Set<string>();
  const all = lists.flatMap((list, feed) => list.map((item, index) => ({ item, feed, index })));
  all.sort((a, b) => (b.item.time ?? -Infinity) - (a.item.time ?? -Infinity) || a.feed - b.feed || a.index - b.index);
  const merged: NewsItem[] = [];
  for (const { item } of all) {
    const key = item.link ?? `title:${item.title}`;
    if (seen.has(key)) continue;
    seen.add(key);
    merged.push(item);
    if (merged.length >= limit) break;
  }
  return merged;
}

export function feedPath(url: string): string {
  return `/v1/rss${query({ url })}`;
}

export function normalizeFeedUrl(input: string): string | null {
  const text = input.trim();
  return safeUrl(/^[a-z][a-z0-9+.-]*:/i.test(text) ? text : `https://${text}`);
}

export interface PreviewOptions {
  timers: Timers;
  fetch: (url: string) => Promise<unknown>;
  /** How long a picture may take before the item goes without one. */
  giveUpMs: number;
  /** How many pages the agent fetches for us at once. */
  parallel: number;
}

/**
 * Preview pictures for items whose feed had none, asked one page at a time
 * (a few in parallel) and only when an item comes into view. Each address is
 * asked once; an answer that takes longer than the limit counts as no picture.
 */
export function createPreviewLoader({ timers, fetch, giveUpMs, parallel }: PreviewOptions) {
  const known = new Map<string, Promise<string | null>>();
  const queue: (() => void)[] = [];
  let running = 0;

  function next() {
    while (running < parallel && queue.length > 0) queue.shift()!();
  }

  function load(url: string): Promise<string | null> {
    return new Promise((resolve) => {
      queue.push(() => {
        running++;
        let settled = false;
        const finish = (image: string | null) => {
          if (settled) return;
          settled = true;
          timers.clearTimeout(timer);
          running--;
          resolve(image);
          next();
        };
        const timer = timers.setTimeout(() => finish(null), giveUpMs);
        fetch(url).then(
          (answer) => finish(isRecord(answer) ? contentUrl(answer.image) : null),
          () => finish(null),
        );
      });
      next();
    });
  }

  return {
    image(url: string): Promise<string | null> {
      let promise = known.get(url);
      if (!promise) {
        promise = load(url);
        known.set(url, promise);
      }
      return promise;
    },
  };
}
