import type { ComponentType } from 'preact';
import type { IconProps } from '../ui/icons';

export interface WidgetProps<S> {
  settings: S;
  setSettings: (next: S) => void;
}

/**
 * Everything the page needs to know about one widget. The widget owns the shape
 * of its settings: it reads them from whatever was stored and renders both its
 * card and its own settings form.
 */
export interface WidgetDefinition<S> {
  id: string;
  title: string;
  Icon: ComponentType<IconProps>;
  defaultVisible: boolean;
  /** Works only against a live local computer (the agent or the desktop host). */
  needsLiveComputer?: boolean;
  /** Takes two columns where the grid has room. */
  wide?: boolean;
  readSettings: (raw: Record<string, unknown>) => S;
  View: ComponentType<WidgetProps<S>>;
  SettingsView?: ComponentType<WidgetProps<S>>;
}

/** Lets the page keep widgets of different settings types in one list. */
export function defineWidget<S>(definition: WidgetDefinition<S>): WidgetDefinition<unknown> {
  return definition as unknown as WidgetDefinition<unknown>;
}

export function readBoolean(raw: Record<string, unknown>, key: string, fallback: boolean): boolean {
  return typeof raw[key] === 'boolean' ? (raw[key] as boolean) : fallback;
}

export function readChoice<T>(raw: Record<string, unknown>, key: string, allowed: readonly T[], fallback: T): T {
  return allowed.includes(raw[key] as T) ? (raw[key] as T) : fallback;
}
