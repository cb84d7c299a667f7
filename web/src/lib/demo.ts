import type { Snapshot } from './snapshot';

const GIB = 1024 ** 3;

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

/**
 * Makes believable figures for a page that has no agent: a wandering CPU load,
 * memory that drifts, and network counters that keep growing like real ones so
 * the throughput graph has something to draw.
 */
export function createDemoSource(random: () => number = Math.random): () => Snapshot {
  let cpu = 18;
  let memUsed = 9.4 * GIB;
  let received = 48 * GIB;
  let transmitted = 6 * GIB;
  let uptime = 3 * 86400 + 5 * 3600 + 12 * 60;

  return () => {
    cpu = clamp(cpu + (random() - 0.5) * 14, 3, 92);
    memUsed = clamp(memUsed + (random() - 0.5) * 0.3 * GIB, 6 * GIB, 13 * GIB);
    received += Math.round(random() * 2_400_000 + 60_000);
    transmitted += Math.round(random() * 320_000 + 12_000);
    uptime += 1.5;
    return {
      cpuUsage: Math.round(cpu * 10) / 10,
      cpuName: '데모 프로세서 8코어',
      cpuCores: 8,
      cpuFreq: 3600,
      memTotal: 16 * GIB,
      memUsed,
      disks: [
        { name: '', mount: 'C:\\', total: 512 * GIB, available: 188 * GIB },
        { name: '데이터', mount: 'D:\\', total: 1024 * GIB, available: 611 * GIB },
      ],
      networks: [{ name: 'Ethernet', totalReceived: received, totalTransmitted: transmitted }],
      uptime: Math.floor(uptime),
      osVersion: 'Windows 11 Pro',
      hostName: 'DEMO-PC',
      localIp: '192.168.0.24',
      processCount: 214,
    };
  };
}
