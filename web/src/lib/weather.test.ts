import { describe, expect, it } from 'vitest';
import {
  condition,
  dustGrade,
  forecastClock,
  formatTemp,
  geocodePath,
  placeLabel,
  readPlace,
  readPlaces,
  readWeather,
  SEOUL,
  weatherPath,
} from './weather';

describe('dustGrade', () => {
  it.each([
    ['pm10', 0, 'good'],
    ['pm10', 30, 'good'],
    ['pm10', 30.4, 'good'],
    ['pm10', 30.5, 'normal'],
    ['pm10', 31, 'normal'],
    ['pm10', 80, 'normal'],
    ['pm10', 81, 'bad'],
    ['pm10', 150, 'bad'],
    ['pm10', 151, 'worst'],
    ['pm25', 15, 'good'],
    ['pm25', 16, 'normal'],
    ['pm25', 35, 'normal'],
    ['pm25', 36, 'bad'],
    ['pm25', 75, 'bad'],
    ['pm25', 76, 'worst'],
    ['pm25', 900, 'worst'],
  ] as const)('%s %d µg/m³ is %s', (kind, value, grade) => {
    expect(dustGrade(kind, value)).toBe(grade);
  });
});

describe('readWeather', () => {
  const good = {
    temp: -3.4,
    code: 3,
    min: -7,
    max: 1.2,
    pm10: 42,
    pm25: 18.5,
    time: '2026-12-16T09:00',
    hours: [{ time: '09:00', temp: -3.4, code: 3 }],
  };
  it('reads the answer and keeps missing dust readings as none', () => {
    expect(readWeather(good)).toEqual(good);
    expect(readWeather({ ...good, pm10: null, pm25: undefined })).toMatchObject({ pm10: null, pm25: null });
  });
  it('keeps the hours that have every figure and none from an older agent', () => {
    const hours = [
      { time: '10:00', temp: 1, code: 61 },
      { time: '11:00', temp: null, code: 3 },
      { time: '1200', temp: 2, code: 3 },
      'x',
      { time: '13:00', temp: 0.5, code: 71 },
    ];
    expect(readWeather({ ...good, hours })?.hours).toEqual([hours[0], hours[4]]);
    expect(readWeather({ ...good, hours: undefined })?.hours).toEqual([]);
  });
  it.each([
    ['a failure', { error: 'network' }],
    ['a missing temperature', { ...good, temp: null }],
    ['a text code', { ...good, code: '3' }],
    ['a list', [good]],
  ])('refuses %s', (_, answer) => {
    expect(readWeather(answer)).toBeNull();
  });
});

describe('places', () => {
  it('reads the search answer, dropping entries without coordinates, at most eight', () => {
    const many = Array.from({ length: 10 }, (_, i) => ({
      name: `곳${i}`,
      admin: '경기도',
      country: '대한민국',
      lat: 37 + i / 10,
      lon: 127,
    }));
    expect(readPlaces([{ name: '부산', lat: 'x', lon: 129 }, ...many])).toHaveLength(8);
    expect(readPlaces({ error: 'network' })).toBeNull();
  });
  it('refuses stored places out of range or without a name', () => {
    expect(readPlace({ ...SEOUL, lat: 91 })).toBeNull();
    expect(readPlace({ ...SEOUL, name: ' ' })).toBeNull();
    expect(readPlace(SEOUL)).toEqual(SEOUL);
  });
  it('labels a place with its province, and a foreign one with its country', () => {
    expect(placeLabel({ ...SEOUL, name: '강남구' })).toBe('강남구 · 서울특별시');
    expect(placeLabel(SEOUL)).toBe('서울 · 서울특별시');
    expect(placeLabel({ name: '도쿄', admin: '도쿄도', country: '일본', lat: 35.7, lon: 139.7 })).toBe(
      '도쿄 · 도쿄도 · 일본',
    );
  });
  it('asks the agent with encoded names and plain coordinates', () => {
    expect(geocodePath(' 강남 ')).toBe(`/v1/geocode?q=${encodeURIComponent('강남')}`);
    expect(weatherPath(SEOUL)).toBe('/v1/weather?lat=37.5665&lon=126.978');
  });
});

describe('formatting', () => {
  it('names conditions by their WMO code', () => {
    expect(condition(0)).toEqual({ label: '맑음', sky: 'clear' });
    expect(condition(63).label).toBe('비');
    expect(condition(99).sky).toBe('thunder');
    expect(condition(42).label).toBe('알 수 없음');
  });
  it('rounds temperatures without a negative zero', () => {
    expect(formatTemp(-0.4)).toBe('0°');
    expect(formatTemp(-3.6)).toBe('-4°');
    expect(formatTemp(21.5)).toBe('22°');
  });
  it('reads the clock of the forecast time', () => {
    expect(forecastClock('2026-12-16T14:00')).toBe('14:00');
    expect(forecastClock('')).toBe('');
  });
});
