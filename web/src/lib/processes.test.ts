import { describe, expect, it } from 'vitest';
import { killMessage, killPath, processesPath, readKill, readProcesses } from './processes';

describe('readProcesses', () => {
  it.each([
    [
      'a normal answer',
      { memTotal: 1, memUsed: 1, procs: [{ pid: 4, name: 'a.exe', cpu: 1.5, mem: 100 }] },
      [{ pid: 4, name: 'a.exe', cpu: 1.5, mem: 100 }],
    ],
    ['odd items', { procs: [null, 'x', { pid: '4', name: 5, cpu: -1 }] }, [{ pid: 0, name: '', cpu: 0, mem: 0 }]],
    ['an error', { error: 'remote' }, null],
    ['a bare array', [{ pid: 1 }], null],
    ['nothing', null, null],
  ])('reads %s', (_name, answer, expected) => {
    expect(readProcesses(answer)).toEqual(expected);
  });
});

describe('requests', () => {
  it('asks for the four heaviest by the chosen key and ends by id', () => {
    expect(processesPath('cpu')).toBe('/v1/processes?by=cpu&limit=4');
    expect(processesPath('mem')).toBe('/v1/processes?by=mem&limit=4');
    expect(killPath(4321)).toBe('/v1/kill?pid=4321');
  });
});

describe('readKill', () => {
  it.each([
    [{ ok: true, status: 'ok' }, 'ok'],
    [{ ok: false, status: 'failed' }, 'failed'],
    [{ ok: false, status: 'notfound' }, 'notfound'],
    [{ ok: false, status: 'protected' }, 'protected'],
    // A name-mode style answer still says whether it worked.
    [{ ok: true, name: 'a.exe' }, 'ok'],
    [{ ok: false, status: 'weird' }, 'failed'],
    [{ status: 'ok ' }, 'noanswer'],
    [{ error: 'not found' }, 'noanswer'],
    [null, 'noanswer'],
  ])('%j → %s', (answer, expected) => {
    expect(readKill(answer)).toBe(expected);
  });

  it('names the process in every message but the silent agent', () => {
    for (const outcome of ['ok', 'failed', 'notfound', 'protected'] as const)
      expect(killMessage('메모장.exe', outcome)).toContain('메모장.exe');
    expect(killMessage('a.exe', 'noanswer')).toBe('에이전트가 응답하지 않습니다.');
  });
});
