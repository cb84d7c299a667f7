import { useState } from 'preact/hooks';
import { useServices } from '../app/services';
import { useAgentPort, usePicturePort } from '../app/usePoll';
import { iconUrl } from '../lib/launch';
import { FileIcon } from './icons';
import './PathIcon.css';

interface PathIconProps {
  path: string;
  /** Shown in the stand-in tile of a program whose icon the agent cannot give. */
  name: string;
  kind: 'program' | 'file';
  size?: number;
}

/**
 * Icons the agent had none for. It remembers its failures too, so asking again
 * while the page is open would only flash an empty box on every search.
 */
const missing = new Set<string>();

/**
 * The icon Windows shows for a file, as the agent serves it. A file without one
 * (or an agent that extracts none) gets a tile with the program's first letter,
 * or a plain document mark.
 */
export function PathIcon({ path, name, kind, size = 28 }: PathIconProps) {
  const [, setFailures] = useState(0);
  const { reach } = useServices();
  // While the agent is away the browser still has the icons it gave.
  const port = usePicturePort();
  const live = useAgentPort() !== null;
  const url = port === null ? null : iconUrl(reach.origin(port), path);
  const box = { width: `${size}px`, height: `${size}px` };
  if (url === null || missing.has(url)) {
    return (
      <span class="path-icon stand-in" style={box} aria-hidden="true">
        {kind === 'program' ? ([...name.trim()][0]?.toUpperCase() ?? '?') : <FileIcon size={Math.round(size * 0.65)} />}
      </span>
    );
  }
  const failed = () => {
    if (!live) return;
    missing.add(url);
    setFailures((n) => n + 1);
  };
  return (
    <img key={live ? 'live' : 'away'} class="path-icon" src={url} style={box} alt="" loading="lazy" onError={failed} />
  );
}
