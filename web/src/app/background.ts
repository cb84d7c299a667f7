import { useEffect, useState } from 'preact/hooks';
import type { Background } from '../lib/settingsDoc';
import { usePictureOrigin } from './usePoll';

/** How the desktop's picture is doing, for the appearance tab to tell. */
export type WallpaperState = 'off' | 'no-agent' | 'loading' | 'shown' | 'failed';

/**
 * Puts the chosen background on the page. The desktop's picture comes from the
 * agent; until it has arrived, and whenever there is none to have, the page
 * keeps its first gradient rather than a blank.
 */
export function useBackground(choice: Background): WallpaperState {
  const origin = usePictureOrigin();
  const [state, setState] = useState<WallpaperState>('off');
  useEffect(() => {
    const root = document.documentElement;
    const show = (bg: Background, next: WallpaperState) => {
      root.dataset.bg = bg;
      setState(next);
    };
    if (choice !== 'wallpaper') return show(choice, 'off');
    if (origin === null) return show('glow', 'no-agent');
    show('glow', 'loading');
    const url = `${origin}/v1/wallpaper`;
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
  }, [choice, origin]);
  return state;
}
