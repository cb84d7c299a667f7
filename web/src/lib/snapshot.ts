/** One sample of the computer as the page draws it. */
export interface Disk {
  name: string;
  mount: string;
  total: number;
  available: number;
}

export interface NetworkCounter {
  name: string;
  totalReceived: number;
  totalTransmitted: number;
}

export interface Snapshot {
  cpuUsage: number | null;
  cpuName: string;
  cpuCores: number;
  cpuFreq: number;
  memTotal: number;
  memUsed: number;
  disks: Disk[];
  networks: NetworkCounter[];
  uptime: number;
  osVersion: string;
  hostName: string;
  localIp: string;
  processCount: number;
}

type Loose = Record<string, unknown>;

function isObject(value: unknown): value is Loose {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

function count(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : 0;
}

function list<T>(value: unknown, item: (raw: Loose) => T): T[] {
  return Array.isArray(value) ? value.filter(isObject).map(item) : [];
}

/**
 * Turns one stream message into a snapshot. Whatever the agent (or anything else
 * on that port) sends, the widget gets well-typed fields: a message that is not
 * JSON, or not an object, gives null and is ignored by the caller.
 */
export function parseSnapshot(message: unknown): Snapshot | null {
  if (typeof message !== 'string') return null;
  let raw: unknown;
  try {
    raw = JSON.parse(message);
  } catch {
    return null;
  }
  if (!isObject(raw)) return null;
  const cpu = raw.cpuUsage;
  return {
    cpuUsage: typeof cpu === 'number' && Number.isFinite(cpu) ? Math.min(100, Math.max(0, cpu)) : null,
    cpuName: text(raw.cpuName).trim(),
    cpuCores: count(raw.cpuCores),
    cpuFreq: count(raw.cpuFreq),
    memTotal: count(raw.memTotal),
    memUsed: count(raw.memUsed),
    disks: list(raw.disks, (d) => ({
      name: text(d.name),
      mount: text(d.mount),
      total: count(d.total),
      available: count(d.available),
    })),
    networks: list(raw.networks, (n) => ({
      name: text(n.name),
      totalReceived: count(n.totalReceived),
      totalTransmitted: count(n.totalTransmitted),
    })),
    uptime: count(raw.uptime),
    osVersion: text(raw.osVersion),
    hostName: text(raw.hostName),
    localIp: text(raw.localIp),
    processCount: count(raw.processCount),
  };
}
