#!/usr/bin/env bash
# Statistics streams that never read: 64 pages take every stream slot and stop reading after the
# handshake; a fresh page must then get a stream once they have stalled (within the send wait of
# 10 s and a sampler tick). Prints resident memory (VmRSS) and threads before, during and after.
#   bench/silent_streams.sh [streams, default 64] [seconds to wait for the fresh page, default 40]
set -euo pipefail
source "$(dirname "$0")/lib/agent_sandbox.sh"
COUNT=${1:-64}
PATIENCE=${2:-40}
[ -n "${SKIP_BUILD:-}" ] || build_bench_targets hubora-agent hubora_fault_tool
WORK=$(mktemp -d /tmp/hubora-streams.XXXXXX)
trap 'kill "${holder:-}" 2>/dev/null || true; stop_agent; rm -rf "$WORK"' EXIT
start_agent "$WORK"
echo "agent: $AGENT_BIN; load: $(uptime | sed 's/.*load average/load average/')"
echo "before: $(agent_state_with_files)"
"$FAULT_TOOL" silent-streams "$AGENT_PORT" "$COUNT" $((PATIENCE + 30)) &
holder=$!
sleep 3
echo "during: $(agent_state_with_files)"
status=0
"$FAULT_TOOL" stream-probe "$AGENT_PORT" "$PATIENCE" || status=$?
echo "while the silent pages are still connected: $(agent_state_with_files)"
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
holder=""
sleep 5
echo "after: $(agent_state_with_files)"
[ "$status" -eq 0 ] && echo "PASS: a fresh page streams" || echo "FAIL: no stream for a fresh page"
exit "$status"
