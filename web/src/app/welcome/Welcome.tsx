import { useEffect, useRef, useState } from 'preact/hooks';
import type { SettingsDoc } from '../../lib/settingsDoc';
import { placeLabel, readPlace, SEOUL, type Place } from '../../lib/weather';
import { ToggleRow } from '../../ui/Toggle';
import { CARD_KINDS } from '../../widgets/kinds';
import { widgetById } from '../../widgets/registry';
import { PlaceSearch } from '../../widgets/weather';
import { useAgentPort } from '../usePoll';
import '../../ui/dialog.css';
import './Welcome.css';

/** What the welcome asks; applied together when the user finishes. */
export interface WelcomeChoices {
  name: string;
  place: Place;
  visible: Record<string, boolean>;
}

/** The document with the welcome's choices in it, and the welcome marked done. */
export function applyWelcome(doc: SettingsDoc, choices: WelcomeChoices): SettingsDoc {
  return {
    ...doc,
    name: choices.name.trim().slice(0, 40),
    welcomed: true,
    widgets: doc.widgets.map((w) => ({
      ...w,
      visible: choices.visible[w.id] ?? w.visible,
      settings: w.id === 'weather' ? { ...w.settings, place: choices.place } : w.settings,
    })),
  };
}

function choicesOf(doc: SettingsDoc): WelcomeChoices {
  const weather = doc.widgets.find((w) => w.id === 'weather');
  return {
    name: doc.name,
    place: readPlace(weather?.settings.place) ?? SEOUL,
    visible: Object.fromEntries(doc.widgets.map((w) => [w.id, w.visible])),
  };
}

function NameStep({ name, onName, onNext }: { name: string; onName: (name: string) => void; onNext: () => void }) {
  return (
    <form
      onSubmit={(e) => {
        e.preventDefault();
        onNext();
      }}
    >
      <p>
        새 탭을 열 때마다 보는 시작 페이지입니다. 세 가지만 정하면 바로 쓸 수 있고, 모두 나중에 설정에서 바꿀 수
        있습니다.
      </p>
      <label class="welcome-field">
        <span>어떻게 불러 드릴까요?</span>
        <input
          class="text-input"
          maxLength={40}
          value={name}
          placeholder="이름 (비워 두어도 됩니다)"
          onInput={(e) => onName(e.currentTarget.value)}
        />
      </label>
    </form>
  );
}

function PlaceStep({ place, onPlace }: { place: Place; onPlace: (place: Place) => void }) {
  const [searching, setSearching] = useState(false);
  const live = useAgentPort() !== null;
  return (
    <>
      <p>어느 곳의 날씨를 볼까요?</p>
      <p class="welcome-place" data-testid="welcome-place">
        <strong>{placeLabel(place)}</strong>
        {live && !searching && (
          <button type="button" class="link-button" onClick={() => setSearching(true)}>
            다른 지역 찾기
          </button>
        )}
      </p>
      {searching && (
        <PlaceSearch
          onPick={(next) => {
            onPlace(next);
            setSearching(false);
          }}
          onClose={() => setSearching(false)}
        />
      )}
      {!live && (
        <p class="muted small">
          지역은 Hubora 프로그램(에이전트)이 실행 중일 때 찾을 수 있습니다. 나중에 날씨 카드의 ‘지역 바꾸기’로 바꾸세요.
        </p>
      )}
    </>
  );
}

function CardsStep({
  visible,
  onVisible,
}: {
  visible: Record<string, boolean>;
  onVisible: (id: string, on: boolean) => void;
}) {
  return (
    <>
      <p>어떤 카드를 둘까요? 카드는 나중에 설정 › 위젯에서 켜고 끌 수 있습니다.</p>
      {CARD_KINDS.map((kind) => (
        <section class="welcome-kind" aria-label={kind.kind}>
          <h3>{kind.kind}</h3>
          <p class="muted small">{kind.about}</p>
          {kind.cards.map((card) => (
            <ToggleRow
              label={widgetById(card.id)?.title ?? card.id}
              hint={card.line}
              checked={visible[card.id] ?? false}
              onChange={(on) => onVisible(card.id, on)}
            />
          ))}
        </section>
      ))}
    </>
  );
}

const STEPS = ['이름', '날씨', '카드'] as const;

/**
 * The first visit's few questions, in a modal dialog: a name for the greeting,
 * the weather's place and which cards to show. Nothing is stored until the end;
 * skipping (or Escape) keeps every default and only notes that it was seen.
 */
export function Welcome({ doc, onDone }: { doc: SettingsDoc; onDone: (choices: WelcomeChoices | null) => void }) {
  const dialog = useRef<HTMLDialogElement>(null);
  const [step, setStep] = useState(0);
  const [choices, setChoices] = useState(() => choicesOf(doc));
  useEffect(() => {
    if (!dialog.current?.open) dialog.current?.showModal();
  }, []);
  useEffect(() => {
    dialog.current?.querySelector<HTMLElement>('.welcome-body input, .welcome-body button')?.focus();
  }, [step]);
  const last = step === STEPS.length - 1;
  const next = () => (last ? onDone(choices) : setStep(step + 1));
  return (
    <dialog
      ref={dialog}
      class="panel welcome"
      aria-labelledby="welcome-title"
      data-testid="welcome"
      onCancel={(e) => {
        e.preventDefault();
        onDone(null);
      }}
    >
      <div class="panel-inner">
        <header class="panel-head">
          <h2 id="welcome-title">반갑습니다</h2>
          <button type="button" class="link-button" onClick={() => onDone(null)}>
            건너뛰기
          </button>
        </header>
        <ol class="welcome-steps" aria-label="단계">
          {STEPS.map((label, i) => (
            <li aria-current={i === step ? 'step' : undefined}>{label}</li>
          ))}
        </ol>
        <div class="welcome-body">
          {step === 0 && (
            <NameStep name={choices.name} onName={(name) => setChoices({ ...choices, name })} onNext={next} />
          )}
          {step === 1 && <PlaceStep place={choices.place} onPlace={(place) => setChoices({ ...choices, place })} />}
          {step === 2 && (
            <CardsStep
              visible={choices.visible}
              onVisible={(id, on) => setChoices({ ...choices, visible: { ...choices.visible, [id]: on } })}
            />
          )}
        </div>
        <footer class="welcome-actions">
          {step > 0 && (
            <button type="button" class="button" onClick={() => setStep(step - 1)}>
              이전
            </button>
          )}
          <button type="button" class="button primary" onClick={next}>
            {last ? '시작하기' : '다음'}
          </button>
        </footer>
      </div>
    </dialog>
  );
}
