import { describe, expect, it } from 'vitest';
import { readApps, searchApps, type AppEntry } from './apps';

const app = (name: string, path = `C:\\Apps\\${name}.exe`): AppEntry => ({ name, path });

describe('readApps', () => {
  it('keeps the first of paths that repeat in any letter case and drops malformed entries', () => {
    const answer = [
      { name: '메모장', path: 'C:\\Windows\\notepad.exe' },
      { name: 'Notepad', path: 'c:\\windows\\NOTEPAD.EXE' },
      { name: 'Ünï', path: 'C:\\Ü\\a.exe' },
      { name: 'Ünï 2', path: 'C:\\ü\\A.EXE' },
      { name: '  ', path: 'C:\\blank.exe' },
      { name: 'no path', path: '' },
      { name: 7, path: 'C:\\seven.exe' },
      null,
      'text',
    ];
    expect(readApps(answer)).toEqual([
      { name: '메모장', path: 'C:\\Windows\\notepad.exe' },
      { name: 'Ünï', path: 'C:\\Ü\\a.exe' },
    ]);
  });

  it.each([[{ error: 'not found' }], [null], ['[]']])('is null for an answer that is no catalog: %j', (answer) => {
    expect(readApps(answer)).toBeNull();
  });
});

describe('searchApps', () => {
  const apps = [
    app('Adobe Reader', 'C:\\Adobe\\AcroRd32.exe'),
    app('Google Chrome', 'C:\\Google\\chrome.exe'),
    app('Microsoft Edge', 'C:\\Edge\\msedge.exe'),
    app('Chromium Tool'),
    app('Visual Studio Code', 'C:\\VS\\Code.exe'),
    app('카카오톡'),
    app('PotPlayer (64-bit)'),
  ];
  const names = (text: string, limit = 10) => searchApps(apps, text, limit).map((a) => a.name);

  it.each([
    ['chrom', ['Chromium Tool', 'Google Chrome'], 'a name that starts with it before a word that does'],
    ['CODE', ['Visual Studio Code'], 'letter case ignored'],
    ['  카카오 ', ['카카오톡'], 'Korean, surrounding blanks ignored'],
    ['studiocode', ['Visual Studio Code'], 'spaces in the name ignored as a last try'],
    ['64', ['PotPlayer (64-bit)'], 'a word inside brackets'],
    ['msedge', ['Microsoft Edge'], 'the executable’s file name'],
    [
      'e',
      ['Microsoft Edge', 'Adobe Reader', 'Google Chrome', 'Visual Studio Code', 'PotPlayer (64-bit)'],
      'word starts, then inside names, catalog order within each',
    ],
    ['zzz', [], 'nothing'],
  ])('finds %j: %s', (text, expected) => {
    expect(names(text)).toEqual(expected);
  });

  it('lists the catalog as it is for blank text, and never more than the limit', () => {
    expect(names('  ', 3)).toEqual(['Adobe Reader', 'Google Chrome', 'Microsoft Edge']);
    expect(names('o', 2)).toHaveLength(2);
  });
});
