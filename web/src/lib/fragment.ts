export type PanelTab = 'appearance' | 'agent';

/** The address fragments the tray menu opens the page with. */
export function tabForFragment(hash: string): PanelTab | null {
  if (hash === '#settings') return 'appearance';
  if (hash === '#agent') return 'agent';
  return null;
}

/** Drops the fragment so a reload does not open the panel again. */
export function clearFragment(
  location: { pathname: string; search: string },
  history: Pick<History, 'replaceState'>,
): void {
  history.replaceState(null, '', `${location.pathname}${location.search}`);
}
