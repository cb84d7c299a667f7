#!/usr/bin/env bash
# Idle clients: holds 1,000 silent connections to the Linux agent while timing ordinary requests
# (fresh connection each, one every 20 ms); each must be answered within 100 ms.
#   bench/idle_connections.sh [idle connections, default 1000] [seconds, default 15]
set -euo pipefail
source "$(dirname "$0")/lib/agent_sandbox.sh"
COUNT=${1:-1000}
SECONDS_HELD=${2:-15}
build_bench_targets hubora-agent hubora_fault_tool
WORK=$(mktemp -d /tmp/hubora-idle.XXXXXX)
trap 'stop_agent; rm -rf "$WORK"' EXIT
ulimit -n 4096
start_agent "$WORK"
echo "load: $(uptime | sed 's/.*load average/load average/')"
echo "before: $(agent_state)"
(sleep $((SECONDS_HELD / 2)) && echo "during: $(agent_state)" >"$WORK/during") &
sampler=$!
status=0
"$FAULT_TOOL" idle-probe "$AGENT_PORT" "$COUNT" "$SECONDS_HELD" || status=$?
wait "$sampler" # not the agent, which runs in the background too
cat "$WORK/during"
sleep 2
echo "after: $(agent_state)"
[ "$status" -eq 0 ] && echo "PASS" || echo "FAIL: requests failed or took over 100 ms"
exit "$status"
