import { useRef, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import { useAgentData } from '../../app/useAgentData';
import { isRecord } from '../../lib/agentHttp';
import { NO_ANSWER, outcomeOf, type Outcome } from '../../lib/failure';
import {
  condition,
  dustGrade,
  forecastClock,
  formatTemp,
  geocodePath,
  GRADE_LABELS,
  placeLabel,
  readPlace,
  readPlaces,
  readWeather,
  SEOUL,
  weatherPath,
  type Hour,
  type Place,
  type Weather,
} from '../../lib/weather';
import { SearchIcon, SkyIcon } from '../../ui/icons';
import { LoadPlaceholder, StaleNote } from '../../ui/LoadNote';
import { defineWidget, type WidgetProps } from '../types';
import './weather.css';

interface WeatherSettings {
  place: Place;
}

/** The agent keeps an answer ten minutes; asking more often would only read its cache. */
const REFRESH_MS = 10 * 60 * 1000;

function readAnswer(answer: unknown): Outcome<Weather> {
  if (isRecord(answer) && answer.error === 'coords') return { ok: false, reason: '위치를 알 수 없음' };
  return outcomeOf(answer, readWeather);
}

function Dust({ kind, label, value }: { kind: 'pm10' | 'pm25'; label: string; value: number | null }) {
  const grade = value === null ? null : dustGrade(kind, value);
  return (
    <div class={`dust${grade ? ` dust-${grade}` : ''}`} data-testid={`dust-${kind}`} data-grade={grade ?? 'none'}>
      <span class="sys-label">{label}</span>
      <span class="dust-grade">{grade ? GRADE_LABELS[grade] : '정보 없음'}</span>
      <span class="muted small">{value === null ? '—' : `${Math.round(value)} µg/m³`}</span>
    </div>
  );
}

/** "09:00" as people say the hour: "9시". */
const hourLabel = (time: string) => `${Number(time.slice(0, 2))}시`;

function Hours({ hours }: { hours: Hour[] }) {
  if (hours.length === 0) return null;
  return (
    <ol class="weather-hours plain-list" aria-label="시간별 예보" data-testid="weather-hours">
      {hours.map((hour) => {
        const sky = condition(hour.code);
        return (
          <li key={hour.time} class="weather-hour">
            <span class="muted small">{hourLabel(hour.time)}</span>
            <SkyIcon sky={sky.sky} size={20} />
            <span class="visually-hidden">{sky.label}</span>
            <span class="weather-hour-temp">{formatTemp(hour.temp)}</span>
          </li>
        );
      })}
    </ol>
  );
}

function Now({ weather }: { weather: Weather }) {
  const sky = condition(weather.code);
  return (
    <>
      <div class="weather-now">
        <SkyIcon sky={sky.sky} size={44} />
        <span class="weather-temp" data-testid="weather-temp">
          {formatTemp(weather.temp)}
        </span>
        <span class="weather-text">
          <span class="weather-condition" data-testid="weather-condition">
            {sky.label}
          </span>
          <span class="muted small" data-testid="weather-range">
            최저 {formatTemp(weather.min)} · 최고 {formatTemp(weather.max)}
          </span>
        </span>
      </div>
      <div class="dust-row">
        <Dust kind="pm10" label="미세먼지" value={weather.pm10} />
        <Dust kind="pm25" label="초미세먼지" value={weather.pm25} />
      </div>
      <Hours hours={weather.hours} />
    </>
  );
}

/** Finding a place by its Korean name; the agent asks the geocoder in Korean. */
export function PlaceSearch({ onPick, onClose }: { onPick: (place: Place) => void; onClose: () => void }) {
  const { http } = useServices();
  const [text, setText] = useState('');
  const [found, setFound] = useState<Place[] | null>(null);
  const [problem, setProblem] = useState('');
  const ticket = useRef(0);
  const search = async (event: Event) => {
    event.preventDefault();
    if (!text.trim()) return;
    const mine = ++ticket.current;
    setProblem('');
    const answer = await http.get(geocodePath(text));
    if (mine !== ticket.current) return;
    const places = readPlaces(answer);
    if (places === null) {
      setFound(null);
      setProblem(`장소를 찾지 못했습니다 · ${answer === null ? NO_ANSWER : '검색 서비스 오류'}`);
    } else setFound(places);
  };
  return (
    <div class="place-search" data-testid="place-search">
      <form class="add-link" role="search" aria-label="날씨 지역 검색" onSubmit={search}>
        <input
          class="text-input"
          aria-label="지역 이름"
          placeholder="지역 이름 (예: 부산, 강남구)"
          value={text}
          onInput={(e) => setText(e.currentTarget.value)}
        />
        <button type="submit" class="icon-button" aria-label="지역 찾기">
          <SearchIcon size={16} />
        </button>
        <button type="button" class="link-button" onClick={onClose}>
          취소
        </button>
      </form>
      {found && found.length === 0 && <p class="muted small">‘{text.trim()}’에 맞는 지역이 없습니다.</p>}
      {found && found.length > 0 && (
        <ul class="place-list" aria-label="찾은 지역">
          {found.map((place) => (
            <li key={`${place.lat},${place.lon}`}>
              <button type="button" class="place-option" onClick={() => onPick(place)}>
                {placeLabel(place)}
              </button>
            </li>
          ))}
        </ul>
      )}
      <p class="status-line small error-text" role="status">
        {problem}
      </p>
    </div>
  );
}

function WeatherView({ settings, setSettings }: WidgetProps<WeatherSettings>) {
  const { http } = useServices();
  const { place } = settings;
  const [choosing, setChoosing] = useState(false);
  const state = useAgentData(
    `weather:${place.lat},${place.lon}`,
    async () => readAnswer(await http.get(weatherPath(place))),
    REFRESH_MS,
  );
  const clock = state.data ? forecastClock(state.data.time) : '';
  return (
    <div class="weather" data-testid="weather-widget">
      <div class="widget-toolbar">
        <span class="sys-label" data-testid="weather-place">
          {place.name}
          {clock && ` · ${clock} 기준`}
        </span>
        {!choosing && (
          <button
            type="button"
            class="link-button"
            aria-label={`지역 바꾸기, 지금은 ${place.name}`}
            onClick={() => setChoosing(true)}
          >
            지역 바꾸기
          </button>
        )}
      </div>
      {choosing && (
        <PlaceSearch
          onPick={(next) => {
            setChoosing(false);
            setSettings({ place: next });
          }}
          onClose={() => setChoosing(false)}
        />
      )}
      <StaleNote state={state} timed={clock !== ''} />
      {state.data ? <Now weather={state.data} /> : <LoadPlaceholder state={state} what="날씨" />}
    </div>
  );
}

export const weatherWidget = defineWidget<WeatherSettings>({
  id: 'weather',
  title: '날씨',
  Icon: (p) => <SkyIcon sky="partly" {...p} />,
  defaultVisible: true,
  readSettings: (raw) => ({ place: readPlace(raw.place) ?? SEOUL }),
  View: WeatherView,
});
