import { useEffect, useRef, useState } from 'preact/hooks';
import { useServices } from '../../app/services';
import {
  DEFAULT_MAX_TOKENS,
  DEFAULT_MODEL,
  DEFAULT_TEMPERATURE,
  GEMINI_TIMEOUT_MS,
  geminiPath,
  geminiRequest,
  isModelName,
  readGemini,
  type GeminiOutcome,
} from '../../lib/gemini';
import { SparkIcon } from '../../ui/icons';
import { SecretField } from '../../ui/SecretField';
import { defineWidget, type WidgetProps } from '../types';
import './gemini.css';

interface GeminiSettings {
  key: string;
  model: string;
  temperature: number;
  maxOutputTokens: number;
}

const MAX_PROMPT = 4000;

/**
 * The answer with its Markdown laid out. The renderer loads only when the first
 * answer arrives, so the page itself stays small; until then the text shows as is.
 */
function Answer({ text }: { text: string }) {
  const [html, setHtml] = useState<string | null>(null);
  useEffect(() => {
    let alive = true;
    setHtml(null);
    void import('../../lib/markdown').then(({ renderMarkdown }) => alive && setHtml(renderMarkdown(text)));
    return () => {
      alive = false;
    };
  }, [text]);
  return html === null ? (
    <div class="gemini-text plain" data-testid="gemini-text">
      {text}
    </div>
  ) : (
    // Safe: the renderer turns any markup in the text into text and allows only web links.
    <div class="gemini-text markdown" data-testid="gemini-text" dangerouslySetInnerHTML={{ __html: html }} />
  );
}

function GeminiView({ settings }: WidgetProps<GeminiSettings>) {
  const { http } = useServices();
  const [prompt, setPrompt] = useState('');
  const [asked, setAsked] = useState('');
  const [outcome, setOutcome] = useState<GeminiOutcome | null>(null);
  const [busy, setBusy] = useState(false);
  const ticket = useRef(0);

  const ask = async (event: Event) => {
    event.preventDefault();
    const text = prompt.trim();
    if (!text || busy) return;
    const mine = ++ticket.current;
    setBusy(true);
    setAsked(text);
    setOutcome(null);
    const answer = await http.request(geminiPath(settings.key, settings.model), {
      method: 'POST',
      body: geminiRequest(text, settings),
      timeoutMs: GEMINI_TIMEOUT_MS,
    });
    if (mine !== ticket.current) return;
    setOutcome(readGemini(answer, settings.key));
    setBusy(false);
  };

  if (!settings.key) {
    return <p class="muted empty">설정 › 위젯 › AI 답변에서 Gemini API 키를 입력하면 질문할 수 있습니다.</p>;
  }
  return (
    <div class="gemini" data-testid="gemini">
      <form class="gemini-form" onSubmit={ask}>
        <textarea
          class="gemini-prompt"
          aria-label="질문"
          placeholder="무엇이든 물어보세요 (Ctrl+Enter로 보내기)"
          rows={2}
          maxLength={MAX_PROMPT}
          value={prompt}
          onInput={(e) => setPrompt(e.currentTarget.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) void ask(e);
          }}
        />
        <button type="submit" class="button primary" disabled={!prompt.trim() || busy}>
          {busy ? '생각하는 중…' : '묻기'}
        </button>
      </form>
      {(busy || outcome) && (
        <div class="gemini-answer" aria-live="polite" aria-busy={busy}>
          <p class="muted small ellipsis">Q. {asked}</p>
          {busy && <p class="muted">답을 기다리는 중…</p>}
          {outcome?.kind === 'ok' && <Answer text={outcome.text} />}
          {outcome?.kind === 'error' && (
            <p class="error-text" role="alert" data-testid="gemini-error">
              {outcome.message}
            </p>
          )}
        </div>
      )}
    </div>
  );
}

function GeminiSettingsView({ settings, setSettings }: WidgetProps<GeminiSettings>) {
  const [model, setModel] = useState(settings.model);
  return (
    <>
      <p class="muted small">
        키는 aistudio.google.com에서 발급받을 수 있고, 질문할 때 이 컴퓨터의 에이전트에게만 전달됩니다.
      </p>
      <SecretField label="Gemini API 키" value={settings.key} onChange={(key) => setSettings({ ...settings, key })} />
      <div class="setting-row">
        <span class="setting-text">모델</span>
        <input
          class="text-input"
          aria-label="모델"
          value={model}
          onInput={(e) => setModel(e.currentTarget.value)}
          onBlur={() => {
            const next = model.trim() || DEFAULT_MODEL;
            setModel(isModelName(next) ? next : settings.model);
            if (isModelName(next)) setSettings({ ...settings, model: next });
          }}
        />
      </div>
    </>
  );
}

function readNumber(value: unknown, min: number, max: number, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) && value >= min && value <= max ? value : fallback;
}

export const geminiWidget = defineWidget<GeminiSettings>({
  id: 'gemini',
  title: 'AI 답변',
  Icon: SparkIcon,
  defaultVisible: false,
  readSettings: (raw) => ({
    key: typeof raw.key === 'string' ? raw.key.trim() : '',
    model: typeof raw.model === 'string' && isModelName(raw.model) ? raw.model : DEFAULT_MODEL,
    temperature: readNumber(raw.temperature, 0, 2, DEFAULT_TEMPERATURE),
    maxOutputTokens: readNumber(raw.maxOutputTokens, 1, 8192, DEFAULT_MAX_TOKENS),
  }),
  View: GeminiView,
  SettingsView: GeminiSettingsView,
});
