import { useState } from 'preact/hooks';
import { useAgentPort, usePictureOrigin } from '../../app/usePoll';
import { query } from '../../lib/agentHttp';
import { isHomeAddress } from '../../lib/contentUrl';
import { CloseIcon, LinkIcon, PlusIcon } from '../../ui/icons';
import { ToggleRow } from '../../ui/Toggle';
import { defineWidget, type WidgetProps } from '../types';
import { normalizeUrl, readLinksSettings, type Link, type LinksSettings } from './settings';
import { useRovingFocus } from '../../ui/rovingFocus';

/** A steady colour per site, so tiles are recognisable without fetching favicons. */
function hue(text: string): number {
  let h = 0;
  for (const ch of text) h = (h * 31 + ch.codePointAt(0)!) % 360;
  return h;
}

/** Sites without an icon the agent could fetch: asking again while the page is open would only fail again. */
const noIcon = new Set<string>();

/**
 * The site's own icon as the agent fetched it, with the coloured letter until
 * it arrives and for good when there is none (or no agent to ask). A shortcut
 * to this computer gets no icon: the agent fetches nothing from here.
 */
function SiteMark({ link, origin, live }: { link: Link; origin: string | null; live: boolean }) {
  const src = origin === null || isHomeAddress(link.url) ? null : `${origin}/v1/favicon${query({ url: link.url })}`;
  const [loaded, setLoaded] = useState<string | null>(null);
  const [, setFailures] = useState(0);
  const trying = src !== null && !noIcon.has(src);
  const shown = trying && loaded === src;
  return (
    <span class="link-mark" style={{ '--h': hue(link.title) }} aria-hidden="true" data-icon={shown ? 'site' : 'letter'}>
      {!shown && ([...link.title.trim()][0]?.toUpperCase() ?? '?')}
      {trying && (
        <img
          key={live ? 'live' : 'away'}
          class={`site-icon${shown ? '' : ' loading'}`}
          src={src}
          alt=""
          loading="lazy"
          onLoad={() => setLoaded(src)}
          onError={() => {
            // Without the agent the picture was only not at hand; it is asked again when the agent is back.
            if (live) noIcon.add(src);
            setFailures((n) => n + 1);
          }}
        />
      )}
    </span>
  );
}

function LinksView({ settings }: WidgetProps<LinksSettings>) {
  const list = useRovingFocus<HTMLUListElement>(':scope > li');
  const origin = usePictureOrigin();
  const live = useAgentPort() !== null;
  if (settings.links.length === 0) return <p class="muted empty">위젯 설정에서 바로가기를 추가하세요.</p>;
  return (
    <ul {...list} class="link-grid">
      {settings.links.map((link) => (
        <li>
          <a
            class="link-tile"
            href={link.url}
            target={settings.newTab ? '_blank' : undefined}
            rel="noopener noreferrer"
            title={link.url}
          >
            <SiteMark link={link} origin={origin} live={live} />
            <span class="link-title">{link.title}</span>
          </a>
        </li>
      ))}
    </ul>
  );
}

function LinksSettingsView({ settings, setSettings }: WidgetProps<LinksSettings>) {
  const [title, setTitle] = useState('');
  const [url, setUrl] = useState('');
  const [error, setError] = useState('');

  function add(event: Event) {
    event.preventDefault();
    const safe = normalizeUrl(url);
    if (!safe) {
      setError('http 또는 https 주소를 입력하세요.');
      return;
    }
    setSettings({
      ...settings,
      links: [...settings.links, { title: title.trim() || new URL(safe).hostname, url: safe }],
    });
    setTitle('');
    setUrl('');
    setError('');
  }

  return (
    <>
      <ToggleRow
        label="새 탭에서 열기"
        checked={settings.newTab}
        onChange={(newTab) => setSettings({ ...settings, newTab })}
      />
      <ul class="edit-list">
        {settings.links.map((link, i) => (
          <li>
            <span class="ellipsis">{link.title}</span>
            <span class="muted ellipsis small">{link.url}</span>
            <button
              type="button"
              class="icon-button"
              aria-label={`${link.title} 삭제`}
              onClick={() => setSettings({ ...settings, links: settings.links.filter((_, j) => j !== i) })}
            >
              <CloseIcon size={16} />
            </button>
          </li>
        ))}
      </ul>
      <form class="add-link" onSubmit={add}>
        <input aria-label="이름" placeholder="이름" value={title} onInput={(e) => setTitle(e.currentTarget.value)} />
        <input
          aria-label="주소"
          placeholder="주소 (예: naver.com)"
          value={url}
          onInput={(e) => setUrl(e.currentTarget.value)}
        />
        <button type="submit" class="button">
          <PlusIcon size={16} /> 추가
        </button>
      </form>
      {error && <p class="error-text">{error}</p>}
    </>
  );
}

export const linksWidget = defineWidget<LinksSettings>({
  id: 'links',
  title: '바로가기',
  Icon: LinkIcon,
  defaultVisible: true,
  readSettings: readLinksSettings,
  View: LinksView,
  SettingsView: LinksSettingsView,
});
