import { isRecord } from './agentHttp';
import { contentUrl } from './contentUrl';
import type { Timers } from './timers';

export interface WikiSummary {
  title: string;
  extract: string;
  thumbnail: string | null;
  url: string | null;
}

export function readSuggestions(answer: unknown): string[] {
  if (!Array.isArray(answer)) return [];
  return answer.filter((s): s is string => typeof s === 'string' && s.trim() !== '').slice(0, 10);
}

/** The encyclopedia's summary, or null when it found nothing (the agent answers {}). */
export function readWiki(answer: unknown): WikiSummary | null {
  if (!isRecord(answer) || typeof answer.extract !== 'string' || answer.extract.trim() === '') return null;
  return {
    title: typeof answer.title === 'string' ? answer.title : '',
    extract: answer.extract.trim(),
    thumbnail: contentUrl(answer.thumbnail),
    url: contentUrl(answer.url),
  };
}

export interface LookupOptions<T> {
  timers: Timers;
  delayMs: number;
  fetch: (text: string) => Promise<T>;
  onResult: (text: string, result: T | null) => void;
}

/**
 * Asks only after typing pauses, and reports only the answer for the latest
 * text: a slow answer for an older text is dropped, so the list never jumps
 * back to what the user typed a moment ago. Blank text clears at once.
 */
export function createLookup<T>({ timers, delayMs, fetch, onResult }: LookupOptions<T>) {
  let timer: unknown = null;
  let latest = 0;
  return {
    type(text: string) {
      const ticket = ++latest;
      if (timer !== null) timers.clearTimeout(timer);
      timer = null;
      if (text.trim() === '') {
        onResult(text, null);
        return;
      }
      timer = timers.setTimeout(async () => {
        timer = null;
        const result = await fetch(text);
        if (ticket === latest) onResult(text, result);
      }, delayMs);
    },
    cancel() {
      latest++;
      if (timer !== null) timers.clearTimeout(timer);
      timer = null;
    },
  };
}
