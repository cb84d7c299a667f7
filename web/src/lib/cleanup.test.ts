import { describe, expect, it } from 'vitest';
import {
  cleanRunPath,
  deletesFiles,
  memoryReduction,
  readCleanRun,
  readScan,
  readTargets,
  runSummary,
} from './cleanup';

describe('reading answers', () => {
  it.each([
    [
      { temp: 1024, recycle: 0 },
      { temp: 1024, recycle: 0 },
    ],
    [{ temp: 5, recycle: -1 }, null],
    [{ temp: '5', recycle: 0 }, null],
    [{ temp: 5 }, null],
    [[5, 0], null],
    [null, null],
  ])('scan %j', (answer, expected) => {
    expect(readScan(answer)).toEqual(expected);
  });

  it.each([
    [
      { freed: 10, memBefore: 0, memAfter: 0 },
      { freed: 10, memBefore: 0, memAfter: 0 },
    ],
    [{ freed: 10, memBefore: 0 }, null],
    [{ error: 'not found' }, null],
  ])('run %j', (answer, expected) => {
    expect(readCleanRun(answer)).toEqual(expected);
  });
});

describe('targets', () => {
  it.each([
    [['temp', 'recycle'], '/v1/clean/run?targets=temp,recycle'],
    // The agent matches words as substrings: only our own fixed words go out, in our order, once.
    [['memory', 'dns', 'memory', 'temp'], '/v1/clean/run?targets=temp,dns,memory'],
    [['temp,dns', 'other'], null],
    [[], null],
  ])('%j → %s', (targets, expected) => {
    expect(cleanRunPath(targets)).toBe(expected);
  });

  it.each([
    [['temp'], true],
    [['recycle', 'dns'], true],
    [['dns', 'memory'], false],
  ] as const)('%j deletes files: %s', (targets, expected) => {
    expect(deletesFiles(targets)).toBe(expected);
  });

  it.each([
    [undefined, ['temp', 'recycle']],
    ['temp', ['temp', 'recycle']],
    [
      ['dns', 'x', 'temp'],
      ['temp', 'dns'],
    ],
    [[], []],
  ])('stored %j reads as %j', (raw, expected) => {
    expect(readTargets(raw)).toEqual(expected);
  });
});

describe('after a run', () => {
  it.each([
    [{ freed: 0, memBefore: 8000, memAfter: 6000 }, 2000],
    [{ freed: 0, memBefore: 6000, memAfter: 8000 }, 0],
    [{ freed: 0, memBefore: 0, memAfter: 0 }, 0],
  ])('memory reduction of %j is %i', (run, expected) => {
    expect(memoryReduction(run)).toBe(expected);
  });

  it('tells freed bytes, and memory only when it was chosen', () => {
    expect(runSummary({ freed: 1536, memBefore: 0, memAfter: 0 }, ['temp'])).toEqual(['1.5 KB를 비웠습니다.']);
    expect(runSummary({ freed: 0, memBefore: 3 * 2 ** 30, memAfter: 2 * 2 ** 30 }, ['memory'])).toEqual([
      '비울 파일이 없었습니다.',
      '메모리 사용량이 1.0 GB 줄었습니다.',
    ]);
    expect(runSummary({ freed: 0, memBefore: 1, memAfter: 2 }, ['temp', 'memory'])[1]).toBe(
      '메모리 사용량은 줄지 않았습니다.',
    );
  });
});
