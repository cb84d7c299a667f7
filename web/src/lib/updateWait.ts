import type { Timers } from './timers';

export const VERSION_POLL_MS = 2000;
export const VERSION_WAIT_MS = 45000;

/**
 * After an update has started, the agent exits and its replacement comes up a
 * few seconds later. Asks for the running version every two seconds until it is
 * the announced one; true when it arrived, false when we gave up.
 */
export async function waitForVersion(
  readVersion: () => Promise<string | null>,
  target: string,
  timers: Timers,
): Promise<boolean> {
  const deadline = timers.now() + VERSION_WAIT_MS;
  for (;;) {
    await new Promise<void>((resolve) => timers.setTimeout(resolve, VERSION_POLL_MS));
    if (timers.now() > deadline) return false;
    if ((await readVersion()) === target) return true;
  }
}
