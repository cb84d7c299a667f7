import { describe, expect, it } from 'vitest';
import { MAX_PICTURE_BYTES, pictureProblem, readStored } from './picture';

describe('pictureProblem', () => {
  it.each([
    ['a PNG', { type: 'image/png', size: 10 }, null],
    ['a WebP at the limit', { type: 'image/webp', size: MAX_PICTURE_BYTES }, null],
    ['a JPEG over it', { type: 'image/jpeg', size: MAX_PICTURE_BYTES + 1 }, '16MB보다 큰 사진은 쓸 수 없습니다.'],
    ['an SVG', { type: 'image/svg+xml', size: 10 }, 'PNG, JPEG, WebP 사진만 쓸 수 있습니다.'],
    ['a file of no known type', { type: '', size: 10 }, 'PNG, JPEG, WebP 사진만 쓸 수 있습니다.'],
    ['an empty PNG', { type: 'image/png', size: 0 }, '빈 파일입니다.'],
  ])('%s', (_, file, problem) => {
    expect(pictureProblem(file)).toBe(problem);
  });
});

describe('readStored', () => {
  it('tells a stored picture, a refused one and no answer apart', () => {
    expect(readStored({ ok: true })).toBe(true);
    expect(readStored({ ok: false })).toBe(false);
    expect(readStored(null)).toBeNull();
    expect(readStored({ error: 'origin' })).toBeNull();
  });
});
