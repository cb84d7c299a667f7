import { describe, expect, it } from 'vitest';
import { refusalOf } from './agentRefusal';

describe('why the agent will not serve the page', () => {
  it.each([
    ['another user’s agent', { status: 403, body: { error: 'user' } }, 'user'],
    ['a refused origin', { status: 403, body: { error: 'origin' } }, null],
    ['a refused host', { status: 403, body: { error: 'host' } }, null],
    ['the word without the status', { status: 200, body: { error: 'user' } }, null],
    ['a 403 that is no JSON', { status: 403, body: null }, null],
    ['a working agent', { status: 200, body: { version: '0.1.1' } }, null],
    ['no answer at all', null, null],
  ] as const)('%s', (_name, answer, expected) => {
    expect(refusalOf(answer)).toBe(expected);
  });
});
