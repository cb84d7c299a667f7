import { describe, expect, it } from 'vitest';
import { addPin, pinName, readPins } from './pins';

describe('pins', () => {
  it.each([
    ['notepad.exe', 'notepad'],
    ['Setup.EXE', 'Setup'],
    ['my.app.exe', 'my.app'],
    ['.exe', '.exe'],
  ])('names a tile for %s as %s', (file, name) => {
    expect(pinName(file)).toBe(name);
  });

  it('adds a file once, whatever its letter case', () => {
    const one = addPin([], { name: 'a', path: 'C:\\A\\a.exe' });
    expect(addPin(one, { name: 'A again', path: 'c:\\a\\A.EXE' })).toEqual(one);
    expect(addPin(one, { name: 'b', path: 'C:\\B\\b.exe' })).toHaveLength(2);
  });

  it('reads stored pins, naming unnamed ones by their file and dropping repeats and junk', () => {
    expect(
      readPins([
        { name: '메모장', path: 'C:\\Windows\\notepad.exe' },
        { name: '', path: '/opt/tools/run.exe' },
        { path: 'D:\\Games\\Play.EXE' },
        { name: 'dup', path: 'c:\\windows\\NOTEPAD.exe' },
        { name: 'x', path: '' },
        { name: 'y', path: 3 },
        'C:\\z.exe',
      ]),
    ).toEqual([
      { name: '메모장', path: 'C:\\Windows\\notepad.exe' },
      { name: 'run', path: '/opt/tools/run.exe' },
      { name: 'Play', path: 'D:\\Games\\Play.EXE' },
    ]);
    expect(readPins(undefined)).toEqual([]);
  });
});
