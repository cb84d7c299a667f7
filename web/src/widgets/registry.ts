import { calendarWidget } from './calendar';
import { linksWidget } from './links';
import { notesWidget } from './notes';
import { processesWidget } from './processes';
import { systemWidget } from './system';
import { usageWidget } from './usage';

/** Every widget the page offers, in the order a new user sees them. */
export const WIDGETS = [systemWidget, linksWidget, calendarWidget, processesWidget, usageWidget, notesWidget];

export function widgetById(id: string) {
  return WIDGETS.find((w) => w.id === id);
}
