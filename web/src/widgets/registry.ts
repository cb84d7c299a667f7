import { calendarWidget } from './calendar';
import { geminiWidget } from './gemini';
import { linksWidget } from './links';
import { notesWidget } from './notes';
import { processesWidget } from './processes';
import { quotesWidget } from './quotes';
import { systemWidget } from './system';
import { usageWidget } from './usage';
import { webSearchWidget } from './websearch';

/** Every widget the page offers, in the order a new user sees them. */
export const WIDGETS = [
  systemWidget,
  linksWidget,
  calendarWidget,
  quotesWidget,
  usageWidget,
  processesWidget,
  notesWidget,
  webSearchWidget,
  geminiWidget,
];

export function widgetById(id: string) {
  return WIDGETS.find((w) => w.id === id);
}
