import { describe, expect, it } from 'vitest';
import { parseSnapshot } from './snapshot';

const FULL = {
  cpuUsage: 12.5,
  cpuName: ' AMD Ryzen 7 ',
  cpuCores: 8,
  cpuFreq: 3600,
  memTotal: 17179869184,
  memUsed: 8589934592,
  disks: [{ name: '', mount: 'C:\\', total: 512, available: 100 }],
  networks: [{ name: 'eth0', totalReceived: 10, totalTransmitted: 20 }],
  uptime: 3600,
  osVersion: 'Windows 11 Pro',
  hostName: 'desk',
  localIp: '10.0.0.2',
  processCount: 201,
};

describe('parseSnapshot', () => {
  it('reads every field of an agent sample', () => {
    expect(parseSnapshot(JSON.stringify(FULL))).toEqual({ ...FULL, cpuName: 'AMD Ryzen 7' });
  });

  it.each([
    ['not JSON', 'cpu 12%'],
    ['an array', '[]'],
    ['null', 'null'],
    ['a string', '"hi"'],
    ['not text at all', 42],
  ])('gives nothing for a message that is %s', (_name, message) => {
    expect(parseSnapshot(message)).toBeNull();
  });

  it.each([
    ['cpuUsage', null, 'cpuUsage', null],
    ['cpuUsage', 'high', 'cpuUsage', null],
    ['cpuUsage', 180, 'cpuUsage', 100],
    ['memTotal', -5, 'memTotal', 0],
    ['memUsed', '123', 'memUsed', 0],
    ['cpuName', 7, 'cpuName', ''],
    ['disks', 'C:', 'disks', []],
    ['disks', [null, 3, { mount: 'D:\\', total: 'x' }], 'disks', [{ name: '', mount: 'D:\\', total: 0, available: 0 }]],
    ['networks', { eth0: 1 }, 'networks', []],
    [
      'networks',
      [{ name: 'lo', totalReceived: -1, totalTransmitted: 5 }],
      'networks',
      [{ name: 'lo', totalReceived: 0, totalTransmitted: 5 }],
    ],
  ])('tolerates %s = %j', (key, value, field, expected) => {
    const parsed = parseSnapshot(JSON.stringify({ ...FULL, [key]: value }));
    expect(parsed?.[field as keyof typeof parsed]).toEqual(expected);
  });

  it('fills every field of an empty object with a default', () => {
    expect(parseSnapshot('{}')).toMatchObject({ cpuUsage: null, cpuName: '', disks: [], networks: [], uptime: 0 });
  });
});
