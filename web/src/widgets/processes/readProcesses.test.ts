import { describe, expect, it } from 'vitest';
import { readProcesses } from './readProcesses';

describe('readProcesses', () => {
  it.each([
    ['a normal answer', { memTotal: 1, memUsed: 1, procs: [{ pid: 4, name: 'a.exe', cpu: 1.5, mem: 100 }] }, [{ pid: 4, name: 'a.exe', cpu: 1.5, mem: 100 }]],
    ['odd items', { procs: [null, 'x', { pid: '4', name: 5, cpu: -1 }] }, [{ pid: 0, name: '', cpu: 0, mem: 0 }]],
    ['an error', { error: 'remote' }, null],
    ['a bare array', [{ pid: 1 }], null],
    ['nothing', null, null],
  ])('reads %s', (_name, answer, expected) => {
    expect(readProcesses(answer)).toEqual(expected);
  });
});
