import { calendarWidget } from './calendar';
import { linksWidget } from './links';
import { notesWidget } from './notes';
import { processesWidget } from './processes';
import { systemWidget } from './system';

/** Every widget the page offers, in the order a new user sees them. */
export const WIDGETS = [systemWidget, linksWidget, calendarWidget, processesWidget, notesWidget];

export function widgetById(id: string) {
  return WIDGETS.find((w) => w.id === id);
}
