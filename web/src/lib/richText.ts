/** A piece of text from outside, with whether the service marked it as a match. */
export interface Segment {
  text: string;
  strong: boolean;
}

const ENTITIES: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ', '#39': "'" };

/** Decodes the named entities search services use, and numeric ones; unknown ones stay as written. */
export function decodeEntities(text: string): string {
  return text.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+\d*|#39);/gi, (whole, name: string) => {
    if (name[0] === '#') {
      const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return code > 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff) ? String.fromCodePoint(code) : whole;
    }
    return ENTITIES[name.toLowerCase()] ?? whole;
  });
}

/**
 * Search services send titles as HTML with the matched words in <b> tags. The
 * page never renders outside markup: this keeps only the text and which parts
 * were bold, and everything is then rendered as plain text.
 */
export function richText(html: unknown): Segment[] {
  if (typeof html !== 'string' || html === '') return [];
  const segments: Segment[] = [];
  let strong = false;
  for (const part of html.split(/(<[^>]*>)/)) {
    if (part.startsWith('<') && part.endsWith('>')) {
      const tag = /^<\s*(\/?)\s*(b|strong)\b/i.exec(part);
      if (tag) strong = tag[1] !== '/';
      continue;
    }
    const text = decodeEntities(part);
    if (!text) continue;
    const last = segments[segments.length - 1];
    if (last && last.strong === strong) last.text += text;
    else segments.push({ text, strong });
  }
  return segments;
}

export function plainText(html: unknown): string {
  return richText(html)
    .map((s) => s.text)
    .join('')
    .replace(/\s+/g, ' ')
    .trim();
}

/** Only http(s) addresses may become links or images; anything else (javascript:, data:) is dropped. */
export function safeUrl(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  try {
    const url = new URL(value.trim());
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
  } catch {
    return null;
  }
}
