import { describe, expect, it } from 'vitest';
import {
  commandPath,
  failureMessage,
  MEDIA_COMMANDS,
  POWER_COMMANDS,
  readOk,
  TOOLS,
  toolPath,
  VOLUME_COMMANDS,
} from './control';

describe('requests', () => {
  it('sends exactly the words each route knows', () => {
    // The agent compares case-sensitively and each route has its own words.
    expect(MEDIA_COMMANDS.map(commandPath)).toEqual([
      '/v1/media?cmd=prev',
      '/v1/media?cmd=playpause',
      '/v1/media?cmd=stop',
      '/v1/media?cmd=next',
    ]);
    expect(VOLUME_COMMANDS.map(commandPath)).toEqual([
      '/v1/volume?cmd=down',
      '/v1/volume?cmd=mute',
      '/v1/volume?cmd=up',
    ]);
    expect(POWER_COMMANDS.map(commandPath)).toEqual([
      '/v1/power?cmd=lock',
      '/v1/power?cmd=sleep',
      '/v1/power?cmd=shutdown',
      '/v1/power?cmd=restart',
    ]);
  });

  it('names every tool of the agent once and nothing that looks like a path', () => {
    const targets = TOOLS.map((t) => t.target);
    expect(targets).toEqual([
      'taskmgr',
      'explorer',
      'control',
      'calc',
      'notepad',
      'mspaint',
      'cmd',
      'regedit',
      'devmgmt',
      'cleanmgr',
      'charmap',
      'settings',
      'snip',
    ]);
    expect(toolPath('notepad')).toBe('/v1/open?target=notepad');
    expect(toolPath('a b&c')).toBe('/v1/open?target=a%20b%26c');
  });
});

describe('answers', () => {
  it.each([
    [{ ok: true }, true, ''],
    [{ ok: false }, false, '메모장: 실행하지 못했습니다.'],
    [{ ok: 'true' }, null, '에이전트가 응답하지 않습니다.'],
    [{ error: 'not found' }, null, '에이전트가 응답하지 않습니다.'],
    [null, null, '에이전트가 응답하지 않습니다.'],
  ])('%j', (answer, ok, message) => {
    expect(readOk(answer)).toBe(ok);
    expect(failureMessage('메모장', readOk(answer))).toBe(message);
  });
});
