import { isRecord } from './agentHttp';

/** The kinds of picture the agent keeps as the page's background, and how large one may be. */
export const PICTURE_TYPES = ['image/png', 'image/jpeg', 'image/webp'] as const;
export const MAX_PICTURE_BYTES = 16 * 1024 * 1024;

/** Why a chosen file cannot be the background, or null when it can be sent. */
export function pictureProblem(file: { type: string; size: number }): string | null {
  if (!(PICTURE_TYPES as readonly string[]).includes(file.type)) return 'PNG, JPEG, WebP 사진만 쓸 수 있습니다.';
  if (file.size > MAX_PICTURE_BYTES) return '16MB보다 큰 사진은 쓸 수 없습니다.';
  if (file.size === 0) return '빈 파일입니다.';
  return null;
}

/** Whether the agent took the picture (or its removal); null when it did not answer at all. */
export function readStored(answer: unknown): boolean | null {
  return isRecord(answer) && typeof answer.ok === 'boolean' ? answer.ok : null;
}
