import { appsWidget } from './apps';
import { calendarWidget } from './calendar';
import { cleanupWidget } from './cleanup';
import { controlWidget } from './control';
import { geminiWidget } from './gemini';
import { githubWidget } from './github';
import { linksWidget } from './links';
import { newsWidget } from './news';
import { notesWidget } from './notes';
import { pinnedWidget } from './pinned';
import { processesWidget } from './processes';
import { quotesWidget } from './quotes';
import { recentWidget } from './recent';
import { speedtestWidget } from './speedtest';
import { startupWidget } from './startup';
import { systemWidget } from './system';
import { usageWidget } from './usage';
import { todoWidget } from './todo';
import { weatherWidget } from './weather';
import { webSearchWidget } from './websearch';

/** Every widget the page offers, in the order a new user sees them. */
export const WIDGETS = [
  weatherWidget,
  linksWidget,
  newsWidget,
  calendarWidget,
  todoWidget,
  notesWidget,
  systemWidget,
  processesWidget,
  appsWidget,
  pinnedWidget,
  recentWidget,
  controlWidget,
  usageWidget,
  quotesWidget,
  cleanupWidget,
  startupWidget,
  webSearchWidget,
  geminiWidget,
  speedtestWidget,
  githubWidget,
];

/** Each widget's id and whether a new user sees it, which is all the stored settings need. */
export const WIDGET_DEFAULTS = WIDGETS.map((w) => ({ id: w.id, visible: w.defaultVisible }));

export function widgetById(id: string) {
  return WIDGETS.find((w) => w.id === id);
}
