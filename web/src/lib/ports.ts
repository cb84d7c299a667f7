/** The loopback ports the agent may listen on, in the order the page tries them. */
export const AGENT_PORTS: readonly number[] = [8765, 8766, 8767];

/** Where the page looks for an agent, and the address it uses for the one it finds. */
export interface AgentReach {
  /**
   * The page came from an agent: that agent is the only one it ever speaks to.
   * Another agent on this computer may belong to another profile or another
   * user, and must never receive this page's settings or requests.
   */
  own: boolean;
  /** The ports to try, in order. */
  ports: readonly number[];
  /** The agent's address on a port, scheme to port, for its HTTP routes. */
  origin(port: number): string;
  statsUrl(port: number): string;
}

/** The parts of `location` the page's whereabouts are read from. */
export interface PageWhere {
  protocol: string;
  hostname: string;
  host: string;
  port: string;
  origin: string;
}

const LOOPBACK_HOSTS = ['127.0.0.1', 'localhost', '[::1]'];

/** How the page finds agents when it was not served by one: the vendor's site, a file, a desktop host. */
export const DISCOVERY: AgentReach = {
  own: false,
  ports: AGENT_PORTS,
  origin: (port) => `http://127.0.0.1:${port}`,
  statsUrl: (port) => `ws://127.0.0.1:${port}/v1/stats`,
};

/**
 * A page on a plain-http loopback address was served by the agent there, on
 * whatever port it was configured for, and keeps to that one agent through
 * the very origin it was loaded from. Anywhere else (the vendor's https site,
 * or a development server with `developing`) the page looks on the usual ports.
 */
export function agentReach(where: PageWhere, developing = false): AgentReach {
  const port = where.port === '' ? 80 : Number(where.port);
  const served = !developing && where.protocol === 'http:' && LOOPBACK_HOSTS.includes(where.hostname);
  if (!served || !Number.isInteger(port) || port <= 0) return DISCOVERY;
  return {
    own: true,
    ports: [port],
    origin: () => where.origin,
    statsUrl: () => `ws://${where.host}/v1/stats`,
  };
}
