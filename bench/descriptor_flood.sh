#!/usr/bin/env bash
# A flood of silent connections beyond the agent's descriptor limit: the Linux agent runs under
# `prlimit --nofile=256:256`, the flood opens more connections than that, holds them and closes
# them all; then the agent must answer again within seconds. Prints resident memory (VmRSS),
# threads and open descriptors before, during and after.
#   bench/descriptor_flood.sh [connections, default 1200] [seconds held, default 5]
set -euo pipefail
source "$(dirname "$0")/lib/agent_sandbox.sh"
COUNT=${1:-1200}
HELD=${2:-5}
LIMIT=256
[ -n "${SKIP_BUILD:-}" ] || build_bench_targets hubora-agent hubora_fault_tool
WORK=$(mktemp -d /tmp/hubora-flood.XXXXXX)
trap 'stop_agent; rm -rf "$WORK"' EXIT
ulimit -n 8192 # the flooding client's own
start_agent "$WORK" prlimit --nofile=$LIMIT:$LIMIT
echo "agent: $AGENT_BIN, descriptor limit $LIMIT; load: $(uptime | sed 's/.*load average/load average/')"
echo "before: $(agent_state_with_files)"
"$FAULT_TOOL" flood "$AGENT_PORT" "$COUNT" "$HELD" &
flooder=$!
sleep $((HELD - 1))
echo "during: $(agent_state_with_files)"
wait "$flooder"
status=0
"$FAULT_TOOL" answers-within "$AGENT_PORT" 30 || status=$?
sleep 2
echo "after: $(agent_state_with_files)"
[ "$status" -eq 0 ] && echo "PASS: the agent answers after the flood" ||
    echo "FAIL: the agent is wedged"
exit "$status"
