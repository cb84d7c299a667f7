import { describe, expect, it, vi } from 'vitest';
import { clearFragment, tabForFragment } from './fragment';

describe('address fragments', () => {
  it.each([
    ['#settings', 'appearance'],
    ['#agent', 'agent'],
    ['', null],
    ['#Settings', null],
    ['#agent/x', null],
  ])('%s opens %s', (hash, tab) => {
    expect(tabForFragment(hash)).toBe(tab);
  });

  it('removes the fragment and keeps the path and query', () => {
    const replaceState = vi.fn();
    clearFragment({ pathname: '/start', search: '?q=1' }, { replaceState });
    expect(replaceState).toHaveBeenCalledWith(null, '', '/start?q=1');
  });
});
