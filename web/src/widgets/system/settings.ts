import { readBoolean, readChoice } from '../types';

export const GRAPH_POINTS = [20, 40, 80] as const;

/** The agent sends a sample about every 1.5 s, so the point counts read as times. */
export const GRAPH_LABELS: Record<number, string> = { 20: '30초', 40: '1분', 80: '2분' };

export interface SystemSettings {
  showDisks: boolean;
  showNetwork: boolean;
  graphPoints: number;
}

export function readSystemSettings(raw: Record<string, unknown>): SystemSettings {
  return {
    showDisks: readBoolean(raw, 'showDisks', true),
    showNetwork: readBoolean(raw, 'showNetwork', true),
    graphPoints: readChoice(raw, 'graphPoints', GRAPH_POINTS, 40),
  };
}
