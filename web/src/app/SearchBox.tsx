import { useEffect, useRef } from 'preact/hooks';
import type { SearchEngine } from '../lib/settingsDoc';
import { SearchIcon } from '../ui/icons';

export const ENGINES: Record<SearchEngine, { label: string; action: string; param: string }> = {
  google: { label: 'Google', action: 'https://www.google.com/search', param: 'q' },
  naver: { label: '네이버', action: 'https://search.naver.com/search.naver', param: 'query' },
  daum: { label: '다음', action: 'https://search.daum.net/search', param: 'q' },
  bing: { label: 'Bing', action: 'https://www.bing.com/search', param: 'q' },
};

/** A plain form: the browser does the navigation, and "/" jumps here from anywhere. */
export function SearchBox({ engine }: { engine: SearchEngine }) {
  const input = useRef<HTMLInputElement>(null);
  const target = ENGINES[engine];

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const typing = event.target instanceof HTMLElement && event.target.closest('input, textarea, select, [contenteditable]');
      if (event.key === '/' && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
        event.preventDefault();
        input.current?.focus();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  return (
    <form class="search" role="search" action={target.action} method="get">
      <SearchIcon size={20} />
      <input
        ref={input}
        name={target.param}
        type="search"
        autocomplete="off"
        aria-label={`${target.label}에서 검색`}
        placeholder={`${target.label}에서 검색`}
      />
      <kbd class="search-hint" title="어디서든 / 키를 누르면 검색창으로 옵니다">/</kbd>
    </form>
  );
}
