import { describe, expect, it } from 'vitest';
import { needsAdmin, readStartup, toggleMessage, toggleStartupPath, withEnabled, type StartupEntry } from './startup';

const entry = (source: string, name = 'OneNote', enabled = true): StartupEntry => ({
  name,
  command: 'C:\\a.exe',
  location: '현재 사용자',
  source,
  enabled,
});

describe('readStartup', () => {
  it('reads entries, drops ones without a source and keeps the agent’s order', () => {
    const answer = [
      { name: 'B', command: '"C:\\b.exe" /min', location: '현재 사용자', source: 'hkcu_run', enabled: false },
      { name: 'x' },
      null,
      { name: 'A', source: 'folder_user|A.lnk', enabled: 'no' },
    ];
    expect(readStartup(answer)).toEqual([
      { name: 'B', command: '"C:\\b.exe" /min', location: '현재 사용자', source: 'hkcu_run', enabled: false },
      { name: 'A', command: '', location: '', source: 'folder_user|A.lnk', enabled: true },
    ]);
  });

  it.each([[{ error: 'not found' }], [null], ['[]']])('is null for %j', (answer) => {
    expect(readStartup(answer)).toBeNull();
  });
});

describe('toggling', () => {
  it('sends the full source, the name and the state, every value encoded', () => {
    expect(toggleStartupPath(entry('folder_user|One Note&1.lnk', 'One Note&1'), false)).toBe(
      '/v1/startup/toggle?source=folder_user%7COne%20Note%261.lnk&name=One%20Note%261&on=false',
    );
    expect(toggleStartupPath(entry('hkcu_run', '카톡'), true)).toBe(
      '/v1/startup/toggle?source=hkcu_run&name=%EC%B9%B4%ED%86%A1&on=true',
    );
  });

  it.each([
    ['hkcu_run', false],
    ['hklm_run', true],
    ['hklm_run32', true],
    ['folder_user|a.lnk', false],
    ['folder_common|a.lnk', true],
    // A user's file name that merely contains a machine word is still the user's.
    ['folder_user|hklm_run', false],
  ])('%s needs administrator rights: %s', (source, expected) => {
    expect(needsAdmin(entry(source))).toBe(expected);
  });

  it('explains a refused switch by who may change the entry', () => {
    expect(toggleMessage(entry('hklm_run', 'Teams'), false)).toMatch(/^‘Teams’.*관리자 권한이 필요합니다/);
    expect(toggleMessage(entry('hkcu_run', 'Teams'), false)).toBe('‘Teams’의 설정을 바꾸지 못했습니다.');
    expect(toggleMessage(entry('hklm_run'), null)).toBe('에이전트가 응답하지 않습니다.');
    expect(toggleMessage(entry('hklm_run'), true)).toBe('');
  });

  it('changes only the entry of the same source and name', () => {
    const list = [entry('hkcu_run', 'A'), entry('hklm_run', 'A'), entry('hkcu_run', 'B')];
    expect(withEnabled(list, entry('hkcu_run', 'A'), false).map((e) => e.enabled)).toEqual([false, true, true]);
  });
});
