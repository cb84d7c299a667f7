import { describe, expect, it } from 'vitest';
import { readRecent } from './recent';

const file = {
  name: '보고서 "최종".docx',
  path: 'C:\\Users\\u\\Documents\\보고서 "최종".docx',
  dir: '문서',
  mtime: 1700000000000,
  size: 2048,
};

describe('readRecent', () => {
  it('reads the files of the agent’s answer, and a bare array of them', () => {
    const expected = [{ ...file }];
    expect(readRecent({ folders: [{ name: '문서', path: 'C:\\Users\\u\\Documents' }], files: [file] })).toEqual(
      expected,
    );
    expect(readRecent([file])).toEqual(expected);
  });

  it('tolerates odd fields and leaves out files without a name or path', () => {
    const odd = [
      { name: 'a.txt', path: '/h/Downloads/a.txt', dir: 7, mtime: 0, size: 0 },
      { name: 'b.txt', path: '/h/Downloads/b.txt', mtime: 'yesterday', size: -1 },
      { name: '', path: '/h/x' },
      { name: 'y' },
      null,
    ];
    expect(readRecent({ files: odd })).toEqual([
      { name: 'a.txt', path: '/h/Downloads/a.txt', dir: '', mtime: null, size: 0 },
      { name: 'b.txt', path: '/h/Downloads/b.txt', dir: '', mtime: null, size: null },
    ]);
  });

  it.each([[{ error: 'remote' }], [null], [{ files: 'x' }]])('is null for %j', (answer) => {
    expect(readRecent(answer)).toBeNull();
  });
});
