import { NoteIcon } from '../../ui/icons';
import { useKeptCaret } from '../../ui/keptCaret';
import { Segmented } from '../../ui/Segmented';
import { defineWidget, readChoice, type WidgetProps } from '../types';
import './notes.css';

const SIZES = ['small', 'normal', 'large'] as const;
type NoteSize = (typeof SIZES)[number];

interface NotesSettings {
  text: string;
  size: NoteSize;
}

const MAX_NOTE = 20000;

function NotesView({ settings, setSettings }: WidgetProps<NotesSettings>) {
  // Another tab or browser may change the memo while it is being typed in.
  const field = useKeptCaret<HTMLTextAreaElement>(settings.text);
  return (
    <textarea
      ref={field}
      class={`note note-${settings.size}`}
      aria-label="메모"
      placeholder="떠오른 생각을 적어 두세요. 자동으로 저장됩니다."
      maxLength={MAX_NOTE}
      onInput={(e) => setSettings({ ...settings, text: e.currentTarget.value })}
    />
  );
}

function NotesSettingsView({ settings, setSettings }: WidgetProps<NotesSettings>) {
  return (
    <div class="setting-row">
      <span class="setting-text">글자 크기</span>
      <Segmented
        label="글자 크기"
        value={settings.size}
        options={[
          { value: 'small', label: '작게' },
          { value: 'normal', label: '보통' },
          { value: 'large', label: '크게' },
        ]}
        onChange={(size) => setSettings({ ...settings, size })}
      />
    </div>
  );
}

export const notesWidget = defineWidget<NotesSettings>({
  id: 'notes',
  title: '메모',
  Icon: NoteIcon,
  defaultVisible: true,
  readSettings: (raw) => ({
    text: typeof raw.text === 'string' ? raw.text.slice(0, MAX_NOTE) : '',
    size: readChoice(raw, 'size', SIZES, 'normal'),
  }),
  View: NotesView,
  SettingsView: NotesSettingsView,
});
