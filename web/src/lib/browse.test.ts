import { describe, expect, it } from 'vitest';
import { browsePath, readBrowse, upFrom, type BrowseView } from './browse';

describe('folder browsing', () => {
  it('reads the top level (a bare array) and a folder listing, leaving out malformed entries', () => {
    expect(
      readBrowse([
        { name: 'C 드라이브', path: 'C:\\', isDir: true },
        { name: '바탕화면', path: 'C:\\Users\\u\\Desktop', isDir: true },
        { path: 5 },
      ]),
    ).toEqual({
      cwd: null,
      parent: null,
      entries: [
        { name: 'C 드라이브', path: 'C:\\', isDir: true },
        { name: '바탕화면', path: 'C:\\Users\\u\\Desktop', isDir: true },
      ],
    });
    const folder = {
      cwd: 'C:\\Tools',
      entries: [
        { isDir: true, name: 'sub', path: 'C:\\Tools\\sub' },
        { isDir: false, name: 'a.exe', path: 'C:\\Tools\\a.exe' },
        { isDir: 'yes', name: '', path: 'C:\\Tools\\x.exe' },
        null,
      ],
      parent: 'C:\\',
    };
    expect(readBrowse(folder)).toEqual({
      cwd: 'C:\\Tools',
      parent: 'C:\\',
      entries: [
        { name: 'sub', path: 'C:\\Tools\\sub', isDir: true },
        { name: 'a.exe', path: 'C:\\Tools\\a.exe', isDir: false },
        { name: 'C:\\Tools\\x.exe', path: 'C:\\Tools\\x.exe', isDir: false },
      ],
    });
    expect(readBrowse({ cwd: 'C:\\', entries: [], parent: null })).toEqual({ cwd: 'C:\\', parent: null, entries: [] });
    expect(readBrowse({ error: 'remote' })).toBeNull();
    expect(readBrowse(null)).toBeNull();
  });

  it.each([
    [{ cwd: null, parent: null }, null],
    [{ cwd: 'C:\\Tools\\sub', parent: 'C:\\Tools' }, { dir: 'C:\\Tools' }],
    [{ cwd: 'C:\\', parent: null }, { dir: null }],
    [{ cwd: 'rel', parent: '' }, { dir: null }],
  ])('goes up from %j to %j', (where, up) => {
    expect(upFrom({ ...where, entries: [] } as BrowseView)).toEqual(up);
  });

  it.each([
    [null, '/v1/browse'],
    ['C:\\Program Files (x86)\\#1&2', '/v1/browse?dir=C%3A%5CProgram%20Files%20(x86)%5C%231%262'],
  ])('asks for %j with %s', (dir, path) => {
    expect(browsePath(dir)).toBe(path);
  });
});
