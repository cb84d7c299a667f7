import { useEffect, useState } from 'preact/hooks';
import type { Background } from '../lib/settingsDoc';
import { createObservable, useObservable } from './observable';
import { usePictureOrigin } from './usePoll';

/** How a picture background is doing, for the appearance tab to tell. */
export type WallpaperState = 'off' | 'no-agent' | 'loading' | 'shown' | 'failed';

/** Where the agent serves each picture background. */
const PICTURE_ROUTES: Partial<Record<Background, string>> = {
  wallpaper: '/v1/wallpaper',
  picture: '/v1/background',
};

/**
 * Bumped whenever the user's own picture is replaced or removed: its address stays the same, so
 * the page asks for it under a new query to be sure it shows the new one.
 */
export const pictureRevision = createObservable(0);

/**
 * Puts the chosen background on the page. The desktop's picture and the user's
 * own come from the agent; until one has arrived, and whenever there is none to
 * have, the page keeps its first gradient rather than a blank. Both lie under
 * the same veil.
 */
export function useBackground(choice: Background): WallpaperState {
  const origin = usePictureOrigin();
  const revision = useObservable(pictureRevision);
  const [state, setState] = useState<WallpaperState>('off');
  useEffect(() => {
    const root = document.documentElement;
    const show = (bg: Background, next: WallpaperState) => {
      root.dataset.bg = bg;
      setState(next);
    };
    const route = PICTURE_ROUTES[choice];
    if (!route) return show(choice, 'off');
    if (origin === null) return show('glow', 'no-agent');
    show('glow', 'loading');
    const url = `${origin}${route}${revision > 0 ? `?v=${revision}` : ''}`;
    const picture = new Image();
    let live = true;
    picture.onload = () => {
      if (!live) return;
      root.style.setProperty('--wallpaper', `url("${url}")`);
      show('wallpaper', 'shown');
    };
    picture.onerror = () => live && show('glow', 'failed');
    picture.src = url;
    return () => {
      live = false;
    };
  }, [choice, origin, revision]);
  return state;
}
