import { useEffect, useRef, useState } from 'preact/hooks';
import { useAgentPort, usePictureOrigin } from '../../app/usePoll';
import { Hint, useSpendHint } from '../../app/welcome/Hint';
import { query } from '../../lib/agentHttp';
import { isHomeAddress } from '../../lib/contentUrl';
import { LinkIcon, PlusIcon } from '../../ui/icons';
import { useRovingFocus } from '../../ui/rovingFocus';
import { ToggleRow } from '../../ui/Toggle';
import { useReorder } from '../../ui/useReorder';
import { defineWidget, type WidgetProps } from '../types';
import { AddLink, LinkRow } from './LinkForms';
import { readLinksSettings, type Link, type LinksSettings } from './settings';
import './links.css';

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

function LinkTiles({ settings, onAdd }: { settings: LinksSettings; onAdd: () => void }) {
  const list = useRovingFocus<HTMLUListElement>(':scope > li');
  const origin = usePictureOrigin();
  const live = useAgentPort() !== null;
  return (
    <ul {...list} class="link-grid">
      {settings.links.map((link) => (
        <li key={link.id} data-link-id={link.id}>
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
      <li>
        <button type="button" class="link-tile add links-add" onClick={onAdd}>
          <span class="link-mark add-mark" aria-hidden="true">
            <PlusIcon size={20} />
          </span>
          <span class="link-title">추가</span>
        </button>
      </li>
    </ul>
  );
}

function LinksEditor({
  links,
  setLinks,
  onDelete,
}: {
  links: Link[];
  setLinks: (links: Link[]) => void;
  onDelete: (link: Link) => void;
}) {
  const reorder = useReorder({ items: links, titleOf: (link) => link.title, onOrder: setLinks });
  return (
    <>
      <ol class="link-rows" ref={reorder.list} aria-label="바로가기 편집">
        {links.map((link) => (
          <LinkRow
            key={link.id}
            link={link}
            moving={reorder.moving === link.id}
            drop={reorder.drop?.id === link.id ? reorder.drop.side : null}
            gripProps={reorder.gripProps(link.id)}
            onChange={(next) => setLinks(links.map((l) => (l.id === link.id ? next : l)))}
            onDelete={() => onDelete(link)}
          />
        ))}
      </ol>
      <p id="links-move-help" class="visually-hidden">
        스페이스 키로 잡고 화살표 키로 옮긴 뒤 스페이스 키로 놓습니다. Esc 키는 취소합니다.
      </p>
      <p class="visually-hidden" role="status" aria-live="assertive" data-testid="links-said">
        {reorder.said}
      </p>
    </>
  );
}

/**
 * Shortcuts, edited where they are: the "+" tile adds one, and in edit mode
 * each can be renamed, readdressed, moved and deleted (with an undo).
 */
function LinksView({ settings, setSettings }: WidgetProps<LinksSettings>) {
  const [editing, setEditing] = useState(false);
  const [adding, setAddingNow] = useState(false);
  // Whoever adds or edits a shortcut has found where that is done.
  const spendHint = useSpendHint('sites');
  const setAdding = (on: boolean) => {
    if (on) spendHint();
    setAddingNow(on);
  };
  const [removed, setRemoved] = useState<{ link: Link; at: number } | null>(null);
  // What takes the keyboard after the next drawing, when the focused control went away.
  const [focusNext, setFocusNext] = useState<string | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const { links } = settings;
  const setLinks = (next: Link[]) => setSettings({ ...settings, links: next });
  const itemFocus = (id: string) => `[data-link-id="${CSS.escape(id)}"] a, [data-row-id="${CSS.escape(id)}"] input`;

  useEffect(() => {
    if (focusNext === null) return;
    root.current?.querySelector<HTMLElement>(focusNext)?.focus();
    setFocusNext(null);
  }, [focusNext]);

  const remove = (link: Link) => {
    const at = links.findIndex((l) => l.id === link.id);
    const rest = links.filter((l) => l.id !== link.id);
    setLinks(rest);
    setRemoved({ link, at });
    const neighbour = rest[Math.min(at, rest.length - 1)];
    setFocusNext(neighbour ? `[data-row-id="${CSS.escape(neighbour.id)}"] .row-delete` : '.links-undo');
  };
  const undo = () => {
    if (!removed) return;
    const next = links.filter((l) => l.id !== removed.link.id);
    next.splice(Math.min(removed.at, next.length), 0, removed.link);
    setLinks(next);
    setRemoved(null);
    setFocusNext(itemFocus(removed.link.id));
  };

  return (
    <div class="links" ref={root}>
      {editing ? (
        <LinksEditor links={links} setLinks={setLinks} onDelete={remove} />
      ) : (
        <LinkTiles settings={settings} onAdd={() => setAdding(true)} />
      )}
      {adding && (
        <AddLink
          onAdd={(link) => {
            setLinks([...links, link]);
            setAdding(false);
            setFocusNext(itemFocus(link.id));
          }}
          onClose={() => {
            setAdding(false);
            setFocusNext('.links-add');
          }}
        />
      )}
      <p class="undo-bar small" role="status">
        {removed && (
          <>
            ‘{removed.link.title}’ 바로가기를 지웠습니다.
            <button type="button" class="link-button links-undo" onClick={undo}>
              되돌리기
            </button>
          </>
        )}
      </p>
      <div class="links-actions">
        {editing && !adding && (
          <button type="button" class="link-button links-add" onClick={() => setAdding(true)}>
            추가
          </button>
        )}
        <button
          type="button"
          class="link-button"
          aria-label={editing ? '바로가기 편집 완료' : '바로가기 편집'}
          onClick={() => {
            spendHint();
            setEditing(!editing);
          }}
        >
          {editing ? '완료' : '편집'}
        </button>
      </div>
      {!editing && (
        <Hint id="sites">‘추가’로 자주 가는 사이트를 더하고, ‘편집’으로 이름과 주소, 순서를 바꿀 수 있습니다.</Hint>
      )}
    </div>
  );
}

function LinksSettingsView({ settings, setSettings }: WidgetProps<LinksSettings>) {
  return (
    <>
      <ToggleRow
        label="새 탭에서 열기"
        checked={settings.newTab}
        onChange={(newTab) => setSettings({ ...settings, newTab })}
      />
      <p class="muted small">바로가기는 카드의 ‘추가’와 ‘편집’으로 더하고, 이름과 주소, 순서를 바꿉니다.</p>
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
