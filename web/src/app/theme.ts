import { useEffect, useLayoutEffect, useState } from 'preact/hooks';
import type { ThemeChoice } from '../lib/settingsDoc';

const DARK_QUERY = '(prefers-color-scheme: dark)';

/** Applies the chosen theme to the document, following the system when asked to. */
export function useTheme(choice: ThemeChoice): 'light' | 'dark' {
  const [systemDark, setSystemDark] = useState(() => matchMedia(DARK_QUERY).matches);
  useEffect(() => {
    const query = matchMedia(DARK_QUERY);
    const onChange = () => setSystemDark(query.matches);
    query.addEventListener('change', onChange);
    return () => query.removeEventListener('change', onChange);
  }, []);
  const resolved = choice === 'system' ? (systemDark ? 'dark' : 'light') : choice;
  // Before the browser paints: a page drawn in the old theme for a frame flashes.
  useLayoutEffect(() => {
    document.documentElement.dataset.theme = resolved;
    document.documentElement.style.colorScheme = resolved;
  }, [resolved]);
  return resolved;
}
