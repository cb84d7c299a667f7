import { isRecord } from './agentHttp';

/** A program the user pinned to the start page. */
export interface Pin {
  name: string;
  path: string;
}

const samePath = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();

/** What a picked executable is called on its tile: its file name without ".exe". */
export function pinName(fileName: string): string {
  return fileName.replace(/\.exe$/iu, '') || fileName;
}

export function isPinned(pins: readonly Pin[], path: string): boolean {
  return pins.some((p) => samePath(p.path, path));
}

/** Appends a pin unless the same file (in any letter case) is pinned already. */
export function addPin(pins: readonly Pin[], pin: Pin): Pin[] {
  return isPinned(pins, pin.path) ? [...pins] : [...pins, pin];
}

/** The stored pins, with anything malformed or repeated left out. */
export function readPins(raw: unknown): Pin[] {
  if (!Array.isArray(raw)) return [];
  return raw.reduce<Pin[]>((pins, item) => {
    if (!isRecord(item) || typeof item.path !== 'string' || item.path === '') return pins;
    const name =
      typeof item.name === 'string' && item.name.trim() !== ''
        ? item.name
        : pinName(item.path.split(/[\\/]/u).pop() ?? '');
    return addPin(pins, { name, path: item.path });
  }, []);
}
