import { useEffect, useRef, useState } from 'preact/hooks';
import { LAUNCH_FAILURES, launchPath } from '../lib/launch';
import { useServices } from './services';

interface Notice {
  ok: boolean;
  text: string;
}

const NOTICE_MS = 4000;

/**
 * Starts or opens a path through the agent and says briefly how it went, so a
 * program that opens behind the browser (or not at all) is not a silent click.
 */
export function useLaunch(verb: string) {
  const { http } = useServices();
  const [notice, setNotice] = useState<Notice | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  async function launch(path: string, name: string) {
    const outcome = await launchPath(http, path);
    setNotice(
      outcome === 'ok'
        ? { ok: true, text: `${name} — ${verb}` }
        : { ok: false, text: `${name} — ${LAUNCH_FAILURES[outcome]}` },
    );
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setNotice(null), NOTICE_MS);
  }

  return { launch, notice };
}

/** The line that tells how the last launch went; always there so screen readers hear it. */
export function LaunchNotice({ notice }: { notice: Notice | null }) {
  return (
    <p
      class={`launch-notice small ${notice?.ok === false ? 'error-text' : 'muted'}`}
      role="status"
      data-testid="launch-notice"
    >
      {notice?.text ?? ''}
    </p>
  );
}
