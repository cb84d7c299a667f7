/** The loopback ports the agent may listen on, in the order the page tries them. */
export const AGENT_PORTS: readonly number[] = [8765, 8766, 8767];

export function agentOrigin(port: number): string {
  return `http://127.0.0.1:${port}`;
}

export function statsUrl(port: number): string {
  return `ws://127.0.0.1:${port}/v1/stats`;
}

const LOOPBACK_HOSTS = ['127.0.0.1', 'localhost', '[::1]'];

/**
 * The ports to try, in order. A page the agent serves itself is at the agent's
 * own address, which may be any port the agent was configured for: that one
 * comes first, then the usual three.
 */
export function candidatePorts(where: { protocol: string; hostname: string; port: string }): number[] {
  const own = Number(where.port);
  const served =
    where.protocol === 'http:' && LOOPBACK_HOSTS.includes(where.hostname) && Number.isInteger(own) && own > 0;
  return served ? [own, ...AGENT_PORTS.filter((p) => p !== own)] : [...AGENT_PORTS];
}
