import { KAKAO_CATEGORIES, NAVER_CATEGORIES, type Credentials, type Provider } from '../../lib/webSearch';
import { readChoice } from '../types';

export interface WebSearchSettings extends Credentials {
  provider: Provider;
  naverCategory: string;
  kakaoCategory: string;
}

function secret(raw: Record<string, unknown>, key: string): string {
  return typeof raw[key] === 'string' ? (raw[key] as string).trim().slice(0, 200) : '';
}

export function readWebSearchSettings(raw: Record<string, unknown>): WebSearchSettings {
  return {
    provider: readChoice(raw, 'provider', ['naver', 'kakao'] as const, 'naver'),
    naverCategory: readChoice(
      raw,
      'naverCategory',
      NAVER_CATEGORIES.map((c) => c.value as string),
      'webkr',
    ),
    kakaoCategory: readChoice(
      raw,
      'kakaoCategory',
      KAKAO_CATEGORIES.map((c) => c.value as string),
      'web',
    ),
    naverId: secret(raw, 'naverId'),
    naverSecret: secret(raw, 'naverSecret'),
    kakaoKey: secret(raw, 'kakaoKey'),
  };
}
