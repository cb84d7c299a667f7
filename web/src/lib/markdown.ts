import MarkdownIt from 'markdown-it';
import { isHomeAddress } from './contentUrl';

/** Only these may become links; a model's answer has no business with javascript: or data:. */
const LINK = /^(https?:|mailto:)/i;

/** Nor with this computer's addresses: a link there would ask the agent, or a local server, to act. */
function isLinkable(url: string): boolean {
  return LINK.test(url.trim()) && !isHomeAddress(url);
}

function createRenderer() {
  // html: false turns any markup in the text into visible text, so nothing the
  // model writes can become an element, a script or a handler on the page.
  const md = new MarkdownIt({ html: false, linkify: true, breaks: true });
  md.validateLink = isLinkable;
  // Pictures would be fetched from wherever the answer says, just by showing it.
  md.disable('image');
  md.renderer.rules.link_open = (tokens, idx, options, _env, self) => {
    tokens[idx].attrSet('target', '_blank');
    tokens[idx].attrSet('rel', 'noopener noreferrer');
    return self.renderToken(tokens, idx, options);
  };
  return md;
}

let renderer: ReturnType<typeof createRenderer> | null = null;

/** A model's Markdown answer as HTML that is safe to put into the page. */
export function renderMarkdown(text: string): string {
  renderer ??= createRenderer();
  return renderer.render(text);
}
