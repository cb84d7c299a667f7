import { formatNumber, particle } from '../../lib/format';
import { useEffect, useRef, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import type { Segment } from '../../lib/richText';
import {
  errataPath,
  hasKey,
  KAKAO_CATEGORIES,
  NAVER_CATEGORIES,
  readErrata,
  readSearch,
  searchPath,
  type Provider,
  type SearchOutcome,
} from '../../lib/webSearch';
import { ChevronLeftIcon, ChevronRightIcon, GlobeIcon, SearchIcon } from '../../ui/icons';
import { SecretField } from '../../ui/SecretField';
import { Segmented } from '../../ui/Segmented';
import { defineWidget, type WidgetProps } from '../types';
import { readWebSearchSettings, type WebSearchSettings } from './settings';
import './websearch.css';

const PROVIDERS = [
  { value: 'naver' as Provider, label: '네이버' },
  { value: 'kakao' as Provider, label: '카카오' },
];

/** Outside text as text: matched words in <mark>, never as markup. */
export function Rich({ segments }: { segments: Segment[] }) {
  return <>{segments.map((s) => (s.strong ? <mark>{s.text}</mark> : s.text))}</>;
}

interface Search {
  text: string;
  page: number;
}

function Results({ outcome, imageGrid }: { outcome: SearchOutcome; imageGrid: boolean }) {
  if (outcome.kind === 'nokey' || outcome.kind === 'badkey') {
    return (
      <p class="error-text" role="alert" data-testid="search-keyerror">
        {outcome.kind === 'badkey' ? '검색 서비스가 API 키를 거부했습니다. ' : 'API 키가 없습니다. '}
        설정 › 위젯 › 웹 검색에서 키를 확인하세요.
      </p>
    );
  }
  if (outcome.kind === 'failed')
    return (
      <p class="error-text" role="alert">
        {outcome.message}
      </p>
    );
  if (outcome.hits.length === 0) return <p class="muted">검색 결과가 없습니다.</p>;
  return (
    <ol class={imageGrid ? 'hit-grid' : 'hit-list'} data-testid="search-results">
      {outcome.hits.map((hit) => {
        const title = hit.title.length ? <Rich segments={hit.title} /> : (hit.url ?? '(제목 없음)');
        const body = (
          <>
            {hit.image && <img class="hit-image" src={hit.image} alt="" loading="lazy" referrerpolicy="no-referrer" />}
            <span class="hit-text">
              <span class="hit-title">{title}</span>
              {!imageGrid && hit.snippet.length > 0 && (
                <span class="hit-snippet">
                  <Rich segments={hit.snippet} />
                </span>
              )}
              {hit.meta && <span class="hit-meta muted small">{hit.meta}</span>}
            </span>
          </>
        );
        return (
          <li>
            {hit.url ? (
              <a class="hit" href={hit.url} target="_blank" rel="noopener noreferrer">
                {body}
              </a>
            ) : (
              <div class="hit">{body}</div>
            )}
          </li>
        );
      })}
    </ol>
  );
}

function WebSearchView({ settings, setSettings }: WidgetProps<WebSearchSettings>) {
  const { http } = useServices();
  const [text, setText] = useState('');
  const [search, setSearch] = useState<Search | null>(null);
  // The page number travels with the results it belongs to, so the pager never
  // announces a page whose results are still loading.
  const [shown, setShown] = useState<{ outcome: SearchOutcome; search: Search } | null>(null);
  const [errata, setErrata] = useState('');
  const [busy, setBusy] = useState(false);
  const ticket = useRef(0);
  const provider = settings.provider;
  const category = provider === 'naver' ? settings.naverCategory : settings.kakaoCategory;
  const categories = provider === 'naver' ? NAVER_CATEGORIES : KAKAO_CATEGORIES;

  // Only the keys start a search over: the card's other settings change nothing it asks.
  const { naverId, naverSecret, kakaoKey } = settings;
  useEffect(() => {
    if (!search) return;
    const keys = { naverId, naverSecret, kakaoKey };
    const mine = ++ticket.current;
    setBusy(true);
    void (async () => {
      const answer = await http.request(searchPath(provider, category, search.text, search.page, keys));
      const fix =
        provider === 'naver' && search.page === 1
          ? readErrata(await http.request(errataPath(search.text, keys)), search.text)
          : '';
      if (mine !== ticket.current) return;
      setShown({ outcome: readSearch(provider, answer, search.page), search });
      setErrata(fix);
      setBusy(false);
    })();
  }, [http, search, provider, category, naverId, naverSecret, kakaoKey]);

  const submit = (event: Event) => {
    event.preventDefault();
    const q = text.trim();
    if (q) setSearch({ text: q, page: 1 });
  };
  const go = (page: number) => shown && setSearch({ ...shown.search, page });
  const keyed = hasKey(provider, settings);

  return (
    <div class="websearch" data-testid="websearch">
      <form class="inline-search" role="search" aria-label="검색 위젯" onSubmit={submit}>
        <SearchIcon size={16} />
        <input
          type="search"
          aria-label={`${provider === 'naver' ? '네이버' : '카카오'} 검색어`}
          placeholder={keyed ? '검색어를 입력하세요' : '설정에서 API 키를 먼저 입력하세요'}
          value={text}
          onInput={(e) => setText(e.currentTarget.value)}
        />
        <button type="submit" class="button primary" disabled={!text.trim() || busy}>
          검색
        </button>
      </form>
      <div class="websearch-options">
        <Segmented
          label="검색 서비스"
          value={provider}
          options={PROVIDERS}
          onChange={(p) => setSettings({ ...settings, provider: p })}
        />
        <select
          class="text-input"
          aria-label="검색 분류"
          value={category}
          onChange={(e) => {
            const value = e.currentTarget.value;
            setSettings(
              provider === 'naver' ? { ...settings, naverCategory: value } : { ...settings, kakaoCategory: value },
            );
          }}
        >
          {categories.map((c) => (
            <option value={c.value}>{c.label}</option>
          ))}
        </select>
      </div>
      {errata && search && (
        <p class="small">
          혹시{' '}
          <button
            type="button"
            class="link-button"
            onClick={() => (setText(errata), setSearch({ text: errata, page: 1 }))}
          >
            {errata}
          </button>
          {particle(errata, '을/를')} 찾으셨나요?
        </p>
      )}
      {shown && (
        <div aria-busy={busy} class={busy ? 'loading' : ''}>
          {shown.outcome.kind === 'ok' && (
            <p class="muted small" data-testid="search-total">
              약 {formatNumber(shown.outcome.total)}건 · {shown.search.page}쪽
            </p>
          )}
          <Results outcome={shown.outcome} imageGrid={category === 'image'} />
          {shown.outcome.kind === 'ok' && (shown.search.page > 1 || shown.outcome.hasNext) && (
            <nav class="pager" aria-label="검색 결과 쪽">
              <button
                type="button"
                class="button"
                disabled={shown.search.page <= 1 || busy}
                onClick={() => go(shown.search.page - 1)}
              >
                <ChevronLeftIcon size={14} /> 이전
              </button>
              <button
                type="button"
                class="button"
                disabled={!shown.outcome.hasNext || busy}
                onClick={() => go(shown.search.page + 1)}
              >
                다음 <ChevronRightIcon size={14} />
              </button>
            </nav>
          )}
        </div>
      )}
    </div>
  );
}

function WebSearchSettingsView({ settings, setSettings }: WidgetProps<WebSearchSettings>) {
  return (
    <>
      <p class="muted small">
        키는 이 브라우저와 에이전트에만 저장되고, 검색할 때 이 컴퓨터의 에이전트에게만 전달됩니다. 네이버는
        developers.naver.com, 카카오는 developers.kakao.com에서 발급받을 수 있습니다.
      </p>
      <SecretField
        label="네이버 Client ID"
        value={settings.naverId}
        onChange={(naverId) => setSettings({ ...settings, naverId })}
      />
      <SecretField
        label="네이버 Client Secret"
        value={settings.naverSecret}
        onChange={(naverSecret) => setSettings({ ...settings, naverSecret })}
      />
      <SecretField
        label="카카오 REST API 키"
        value={settings.kakaoKey}
        onChange={(kakaoKey) => setSettings({ ...settings, kakaoKey })}
      />
    </>
  );
}

export const webSearchWidget = defineWidget<WebSearchSettings>({
  id: 'websearch',
  title: '웹 검색',
  Icon: GlobeIcon,
  defaultVisible: false,
  wide: true,
  readSettings: readWebSearchSettings,
  View: WebSearchView,
  SettingsView: WebSearchSettingsView,
});
