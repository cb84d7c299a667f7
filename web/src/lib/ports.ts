/** The loopback ports the agent may listen on, in the order the page tries them. */
export const AGENT_PORTS: readonly number[] = [8765, 8766, 8767];

export function agentOrigin(port: number): string {
  return `http://127.0.0.1:${port}`;
}

export function statsUrl(port: number): string {
  return `ws://127.0.0.1:${port}/v1/stats`;
}
