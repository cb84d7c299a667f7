import { isRecord, query, type AgentAnswer } from './agentHttp';
import { formatNumber } from './format';
import { contentUrl } from './contentUrl';
import { plainText, richText, type Segment } from './richText';

export type Provider = 'naver' | 'kakao';

export const NAVER_CATEGORIES = [
  { value: 'webkr', label: '웹문서' },
  { value: 'news', label: '뉴스' },
  { value: 'blog', label: '블로그' },
  { value: 'cafearticle', label: '카페' },
  { value: 'kin', label: '지식iN' },
  { value: 'image', label: '이미지' },
  { value: 'shop', label: '쇼핑' },
  { value: 'encyc', label: '백과사전' },
  { value: 'local', label: '지역' },
] as const;

export const KAKAO_CATEGORIES = [
  { value: 'web', label: '웹문서' },
  { value: 'blog', label: '블로그' },
  { value: 'cafe', label: '카페' },
  { value: 'image', label: '이미지' },
  { value: 'vclip', label: '동영상' },
  { value: 'book', label: '책' },
] as const;

export const PAGE_SIZE = 10;
/** The services stop at these: Naver's start at 1000, Kakao's page at 50. */
const NAVER_LAST_START = 1000;
const KAKAO_LAST_PAGE = 50;

export interface Credentials {
  naverId: string;
  naverSecret: string;
  kakaoKey: string;
}

export interface WebHit {
  title: Segment[];
  snippet: Segment[];
  url: string | null;
  image: string | null;
  /** Where it is from and when, as one short line. */
  meta: string;
}

export type SearchOutcome =
  | { kind: 'ok'; total: number; hits: WebHit[]; hasNext: boolean }
  | { kind: 'nokey' }
  | { kind: 'badkey' }
  | { kind: 'failed'; message: string };

export function hasKey(provider: Provider, keys: Credentials): boolean {
  return provider === 'naver' ? keys.naverId !== '' && keys.naverSecret !== '' : keys.kakaoKey !== '';
}

/** The agent request for one page of results. Keys travel only to the agent on this computer. */
export function searchPath(
  provider: Provider,
  category: string,
  text: string,
  page: number,
  keys: Credentials,
): string {
  if (provider === 'naver') {
    const start = Math.min(NAVER_LAST_START, (page - 1) * PAGE_SIZE + 1);
    return `/v1/naver/${category}${query({ query: text, display: PAGE_SIZE, start, cid: keys.naverId, csec: keys.naverSecret })}`;
  }
  return `/v1/kakao/${category}${query({ query: text, size: PAGE_SIZE, page: Math.min(KAKAO_LAST_PAGE, page), key: keys.kakaoKey })}`;
}

export function errataPath(text: string, keys: Credentials): string {
  return `/v1/naver/errata${query({ query: text, cid: keys.naverId, csec: keys.naverSecret })}`;
}

function str(value: unknown): string {
  return typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '';
}

const DATE_8 = /^(\d{4})(\d{2})(\d{2})$/;

/** "20240301", an RFC 822 date or an ISO date → "2024. 3. 1."; anything else → "". */
export function shortDate(value: unknown): string {
  const text = str(value);
  if (!text) return '';
  const eight = DATE_8.exec(text);
  const date = eight ? new Date(+eight[1], +eight[2] - 1, +eight[3]) : new Date(text);
  return Number.isNaN(date.getTime()) ? '' : `${date.getFullYear()}. ${date.getMonth() + 1}. ${date.getDate()}.`;
}

function joinMeta(...parts: string[]): string {
  return parts.filter(Boolean).join(' · ');
}

function naverHit(item: Record<string, unknown>): WebHit {
  const price = str(item.lprice);
  return {
    title: richText(item.title),
    snippet: richText(item.description ?? item.address),
    url: contentUrl(item.originallink) ?? contentUrl(item.link),
    image: contentUrl(item.thumbnail) ?? contentUrl(item.image),
    meta: joinMeta(
      plainText(item.bloggername ?? item.cafename ?? item.mallName ?? item.category),
      price ? `${formatNumber(Number(price))}원` : '',
      shortDate(item.pubDate ?? item.postdate),
    ),
  };
}

function kakaoHit(item: Record<string, unknown>): WebHit {
  const authors = Array.isArray(item.authors) ? item.authors.filter((a) => typeof a === 'string').join(', ') : '';
  return {
    title: richText(item.title ?? item.display_sitename),
    snippet: richText(item.contents),
    url: contentUrl(item.url) ?? contentUrl(item.doc_url),
    image: contentUrl(item.thumbnail) ?? contentUrl(item.thumbnail_url) ?? contentUrl(item.image_url),
    meta: joinMeta(
      plainText(item.blogname ?? item.cafename ?? item.author ?? item.publisher),
      authors,
      shortDate(item.datetime),
    ),
  };
}

/** The service's own words for a refusal, when it sent some. */
function upstreamMessage(body: unknown): string {
  if (!isRecord(body)) return '';
  return str(body.errorMessage) || str(body.message) || (isRecord(body.error) ? str(body.error.message) : '');
}

/** One page of relayed results, or why there are none. 401 and 403 mean the key was refused. */
export function readSearch(provider: Provider, answer: AgentAnswer | null, page: number): SearchOutcome {
  if (!answer) return { kind: 'failed', message: '에이전트가 응답하지 않습니다.' };
  const { status, body } = answer;
  if (status === 401 || status === 403) return { kind: 'badkey' };
  if (status === 400 && isRecord(body) && (body.error === 'query/cid/csec' || body.error === 'query/key'))
    return { kind: 'nokey' };
  if (status === 502) return { kind: 'failed', message: '검색 서비스에 연결하지 못했습니다.' };
  if (status !== 200 || !isRecord(body)) {
    const message = upstreamMessage(body);
    return { kind: 'failed', message: message ? `검색 서비스 오류: ${message}` : `검색하지 못했습니다 (${status}).` };
  }
  if (provider === 'naver') {
    const items = Array.isArray(body.items) ? body.items.filter(isRecord) : [];
    const total = typeof body.total === 'number' ? body.total : items.length;
    const start = (page - 1) * PAGE_SIZE + 1;
    return {
      kind: 'ok',
      total,
      hits: items.map(naverHit),
      hasNext: start + PAGE_SIZE <= Math.min(total, NAVER_LAST_START),
    };
  }
  const items = Array.isArray(body.documents) ? body.documents.filter(isRecord) : [];
  const meta = isRecord(body.meta) ? body.meta : {};
  const total = typeof meta.total_count === 'number' ? meta.total_count : items.length;
  return { kind: 'ok', total, hits: items.map(kakaoHit), hasNext: meta.is_end === false && page < KAKAO_LAST_PAGE };
}

/** The corrected spelling Naver suggests, or "" when it has none. */
export function readErrata(answer: AgentAnswer | null, asked: string): string {
  const fixed = answer && answer.status === 200 && isRecord(answer.body) ? plainText(answer.body.errata) : '';
  return fixed && fixed !== asked.trim() ? fixed : '';
}
