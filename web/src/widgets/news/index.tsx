import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentData } from '../../app/useAgentData';
import { query, type AgentHttp } from '../../lib/agentHttp';
import { outcomeOf, type Outcome } from '../../lib/failure';
import {
  createPreviewLoader,
  DEFAULT_FEEDS,
  feedPath,
  MAX_FEEDS,
  mergeFeeds,
  normalizeFeedUrl,
  readFeed,
  type NewsItem,
} from '../../lib/news';
import { timeAgo } from '../../lib/format';
import { browserTimers } from '../../lib/timers';
import { AddForm } from '../../ui/AddForm';
import { CloseIcon, NewsIcon, RefreshIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { ToggleRow } from '../../ui/Toggle';
import { defineWidget, readBoolean, type WidgetProps } from '../types';
import { useRovingFocus } from '../../ui/rovingFocus';
import './news.css';

interface NewsSettings {
  feeds: string[];
  previews: boolean;
}

const REFRESH_MS = 5 * 60 * 1000;
const SHOWN = 8;
const PREVIEW_GIVE_UP_MS = 5000;

type PreviewLoader = ReturnType<typeof createPreviewLoader>;

/** The item's picture: the feed's own, or the page's preview once the item scrolls into view. */
function Thumb({ item, loader }: { item: NewsItem; loader: PreviewLoader | null }) {
  const [image, setImage] = useState(item.image);
  const [broken, setBroken] = useState(false);
  const box = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    if (image || !loader || !item.link || !box.current) return;
    let alive = true;
    const link = item.link;
    const observer = new IntersectionObserver((entries) => {
      if (!entries.some((e) => e.isIntersecting)) return;
      observer.disconnect();
      void loader.image(link).then((found) => alive && found && setImage(found));
    });
    observer.observe(box.current);
    return () => {
      alive = false;
      observer.disconnect();
    };
  }, [image, item.link, loader]);
  // Without pictures at all the item starts with its text, not an empty frame.
  if (!image && !loader) return null;
  return (
    <span class="news-thumb" ref={box} aria-hidden="true">
      {image && !broken && (
        <img src={image} alt="" loading="lazy" referrerpolicy="no-referrer" onError={() => setBroken(true)} />
      )}
    </span>
  );
}

interface NewsData {
  items: NewsItem[];
  /** Feeds that could not be read this time, with the reason. */
  failed: { url: string; reason: string }[];
}

/** Every feed at once: news if any feed worked, a failure only when none did. */
async function loadFeeds(http: AgentHttp, feeds: string[]): Promise<Outcome<NewsData>> {
  const outcomes = await Promise.all(
    feeds.map(async (url) => ({ url, outcome: outcomeOf(await http.get(feedPath(url)), (a) => readFeed(a, url)) })),
  );
  const failed = outcomes.flatMap(({ url, outcome }) => (outcome.ok ? [] : [{ url, reason: outcome.reason }]));
  if (failed.length === feeds.length) return { ok: false, reason: failed[0].reason };
  const lists = outcomes.flatMap(({ outcome }) => (outcome.ok ? [outcome.data] : []));
  return { ok: true, data: { items: mergeFeeds(lists, SHOWN), failed } };
}

function NewsView({ settings }: WidgetProps<NewsSettings>) {
  const list = useRovingFocus<HTMLOListElement>(':scope > li');
  const { http } = useServices();
  const loader = useMemo(
    () =>
      settings.previews
        ? createPreviewLoader({
            timers: browserTimers,
            giveUpMs: PREVIEW_GIVE_UP_MS,
            parallel: 3,
            fetch: (url) => http.get(`/v1/ogimage${query({ url })}`),
          })
        : null,
    [http, settings.previews],
  );
  const news = useAgentData(
    `news:${settings.feeds.join('\n')}`,
    () => loadFeeds(http, settings.feeds),
    REFRESH_MS,
    settings.feeds.length > 0,
  );

  if (settings.feeds.length === 0) return <p class="muted empty">위젯 설정에서 RSS 주소를 추가하세요.</p>;
  if (!news.data) return <LoadPlaceholder state={news} what="뉴스" />;
  const { items, failed } = news.data;
  const now = news.at?.getTime() ?? Date.now();
  return (
    <div class="news" data-testid="news">
      <div class="widget-toolbar">
        <span class="muted small">{items.length}개 · 5분마다 새로 고침</span>
        <button type="button" class="icon-button" aria-label="뉴스 새로 고침" disabled={news.away} onClick={news.retry}>
          <RefreshIcon size={16} />
        </button>
      </div>
      <StaleNote state={news} />
      {failed.length > 0 && (
        <p class="muted small" data-testid="news-partial">
          피드 {failed.length}개를 불러오지 못했습니다 · {failed[0].reason}
        </p>
      )}
      {items.length === 0 ? (
        <p class="muted empty">피드에 기사가 없습니다.</p>
      ) : (
        <ol {...list} class="plain-list news-list">
          {items.map((item) => {
            const body = (
              <>
                <Thumb item={item} loader={loader} />
                <span class="news-text">
                  <span class="news-title">{item.title}</span>
                  <span class="muted small ellipsis">
                    {[item.source, timeAgo(item.time, now)].filter(Boolean).join(' · ')}
                  </span>
                </span>
              </>
            );
            return (
              <li>
                {item.link ? (
                  <a class="news-item" href={item.link} target="_blank" rel="noopener noreferrer">
                    {body}
                  </a>
                ) : (
                  <div class="news-item">{body}</div>
                )}
              </li>
            );
          })}
        </ol>
      )}
    </div>
  );
}

function NewsSettingsView({ settings, setSettings }: WidgetProps<NewsSettings>) {
  const [url, setUrl] = useState('');
  const [error, setError] = useState('');
  const add = () => {
    const safe = normalizeFeedUrl(url);
    if (!safe) return setError('http 또는 https 주소를 입력하세요.');
    if (settings.feeds.includes(safe)) return setError('이미 추가한 주소입니다.');
    if (settings.feeds.length >= MAX_FEEDS) return setError(`피드는 ${MAX_FEEDS}개까지 추가할 수 있습니다.`);
    setSettings({ ...settings, feeds: [...settings.feeds, safe] });
    setUrl('');
    setError('');
  };
  return (
    <>
      <ToggleRow
        label="미리보기 사진"
        hint="사진이 없는 기사는 기사 페이지에서 찾아옵니다"
        checked={settings.previews}
        onChange={(previews) => setSettings({ ...settings, previews })}
      />
      <ul class="edit-list">
        {settings.feeds.map((feed) => (
          <li>
            <span class="muted ellipsis small">{feed}</span>
            <button
              type="button"
              class="icon-button"
              aria-label={`${feed} 삭제`}
              onClick={() => setSettings({ ...settings, feeds: settings.feeds.filter((f) => f !== feed) })}
            >
              <CloseIcon size={16} />
            </button>
          </li>
        ))}
      </ul>
      <AddForm label="RSS 주소" placeholder="RSS 주소" value={url} onValue={setUrl} onAdd={add} />
      {error && <p class="error-text">{error}</p>}
    </>
  );
}

export const newsWidget = defineWidget<NewsSettings>({
  id: 'news',
  title: '뉴스',
  Icon: NewsIcon,
  defaultVisible: true,
  readSettings: (raw) => ({
    feeds: Array.isArray(raw.feeds)
      ? [
          ...new Set(
            raw.feeds.flatMap((f) => (typeof f === 'string' && normalizeFeedUrl(f) ? [normalizeFeedUrl(f)!] : [])),
          ),
        ].slice(0, MAX_FEEDS)
      : DEFAULT_FEEDS,
    previews: readBoolean(raw, 'previews', true),
  }),
  View: NewsView,
  SettingsView: NewsSettingsView,
});
