import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { query } from '../lib/agentHttp';
import type { SearchEngine } from '../lib/settingsDoc';
import { createLookup, readSuggestions, readWiki, type WikiSummary } from '../lib/suggest';
import { browserTimers } from '../lib/timers';
import { ExternalIcon, SearchIcon } from '../ui/icons';
import { useServices } from './services';
import './SearchBox.css';

export const ENGINES: Record<SearchEngine, { label: string; action: string; param: string }> = {
  google: { label: 'Google', action: 'https://www.google.com/search', param: 'q' },
  naver: { label: '네이버', action: 'https://search.naver.com/search.naver', param: 'query' },
  daum: { label: '다음', action: 'https://search.daum.net/search', param: 'q' },
  bing: { label: 'Bing', action: 'https://www.bing.com/search', param: 'q' },
};

const SUGGEST_DELAY_MS = 180;
/** The summary is a heavier look-up: wait for a real pause in typing. */
const WIKI_DELAY_MS = 500;

function WikiCard({ wiki }: { wiki: WikiSummary }) {
  return (
    <div class="wiki-card" data-testid="wiki-card">
      {wiki.thumbnail && (
        <img class="wiki-thumb" src={wiki.thumbnail} alt="" loading="lazy" referrerpolicy="no-referrer" />
      )}
      <div class="wiki-text">
        <strong>{wiki.title}</strong>
        <p>{wiki.extract}</p>
        {wiki.url && (
          <a href={wiki.url} target="_blank" rel="noopener noreferrer" class="small">
            위키백과에서 보기 <ExternalIcon size={12} />
          </a>
        )}
      </div>
    </div>
  );
}

/**
 * A plain form: the browser does the navigation, and "/" jumps here from
 * anywhere. While typing, the agent offers the engine's own completions (arrow keys pick one)
 * and, after a pause, an encyclopedia summary of what was typed.
 */
export function SearchBox({ engine }: { engine: SearchEngine }) {
  const { http } = useServices();
  const input = useRef<HTMLInputElement>(null);
  const form = useRef<HTMLFormElement>(null);
  const target = ENGINES[engine];
  const [text, setText] = useState('');
  const [suggestions, setSuggestions] = useState<string[]>([]);
  const [wiki, setWiki] = useState<WikiSummary | null>(null);
  const [active, setActive] = useState(-1);
  const [open, setOpen] = useState(false);

  const lookups = useMemo(
    () => ({
      suggest: createLookup({
        timers: browserTimers,
        delayMs: SUGGEST_DELAY_MS,
        fetch: async (q) => readSuggestions(await http.get(`/v1/suggest${query({ q, engine })}`)),
        onResult: (_q, list) => {
          setSuggestions(list ?? []);
          setActive(-1);
        },
      }),
      wiki: createLookup({
        timers: browserTimers,
        delayMs: WIKI_DELAY_MS,
        fetch: async (q) => (q.trim().length >= 2 ? readWiki(await http.get(`/v1/wiki${query({ q })}`)) : null),
        onResult: (_q, summary) => setWiki(summary ?? null),
      }),
    }),
    [http, engine],
  );
  useEffect(() => () => (lookups.suggest.cancel(), lookups.wiki.cancel()), [lookups]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const typing =
        event.target instanceof HTMLElement && event.target.closest('input, textarea, select, [contenteditable]');
      if (event.key === '/' && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
        event.preventDefault();
        input.current?.focus();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const type = (value: string) => {
    setText(value);
    setOpen(true);
    lookups.suggest.type(value);
    lookups.wiki.type(value);
  };

  const submitWith = (value: string) => {
    if (!input.current || !form.current) return;
    input.current.value = value;
    setText(value);
    setOpen(false);
    form.current.requestSubmit();
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (!open || suggestions.length === 0) {
      if (event.key === 'Escape') setOpen(false);
      return;
    }
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const next = (active + step + suggestions.length + 1) % (suggestions.length + 1);
      setActive(next === suggestions.length ? -1 : next);
    } else if (event.key === 'Enter' && active >= 0) {
      event.preventDefault();
      submitWith(suggestions[active]);
    } else if (event.key === 'Escape') {
      setOpen(false);
    }
  };

  const showList = open && text.trim() !== '' && (suggestions.length > 0 || wiki !== null);
  return (
    <div class="search-wrap">
      <form
        ref={form}
        class="search"
        role="search"
        aria-label="웹 검색"
        action={target.action}
        method="get"
        onSubmit={() => setOpen(false)}
      >
        <SearchIcon size={20} />
        <input
          ref={input}
          id="web-search"
          name={target.param}
          type="search"
          autocomplete="off"
          role="combobox"
          list={undefined}
          aria-expanded={showList}
          aria-controls="search-suggestions"
          aria-autocomplete="list"
          aria-activedescendant={active >= 0 ? `suggestion-${active}` : undefined}
          aria-label={`${target.label}에서 검색`}
          placeholder={`${target.label}에서 검색`}
          value={active >= 0 ? suggestions[active] : text}
          onInput={(e) => type(e.currentTarget.value)}
          onKeyDown={onKeyDown}
          onFocus={() => setOpen(true)}
          onBlur={(e) => {
            // Keep the list while focus moves into it (the summary's link).
            if (!(e.relatedTarget instanceof Node && e.currentTarget.form?.parentElement?.contains(e.relatedTarget)))
              setOpen(false);
          }}
        />
        <kbd class="search-hint" title="어디서든 / 키를 누르면 검색창으로 옵니다">
          /
        </kbd>
      </form>
      {showList && (
        <div class="search-drop">
          {suggestions.length > 0 && (
            <ul id="search-suggestions" role="listbox" aria-label="추천 검색어" class="suggestions">
              {suggestions.map((s, i) => (
                <li
                  id={`suggestion-${i}`}
                  role="option"
                  aria-selected={i === active}
                  class={i === active ? 'active' : ''}
                  onMouseDown={(e) => {
                    e.preventDefault();
                    submitWith(s);
                  }}
                >
                  <SearchIcon size={14} />
                  {s}
                </li>
              ))}
            </ul>
          )}
          {wiki && <WikiCard wiki={wiki} />}
        </div>
      )}
    </div>
  );
}
