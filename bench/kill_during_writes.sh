#!/usr/bin/env bash
# Crash safety: the agent is killed with SIGKILL while clients store settings documents through
# /v1/data, and writer processes are killed while the usage store and the registry stand-in save;
# after every kill each file must be a complete, valid document.
#   bench/kill_during_writes.sh [rounds, default 40]
set -euo pipefail
source "$(dirname "$0")/lib/agent_sandbox.sh"
ROUNDS=${1:-40}
build_bench_targets hubora-agent hubora_fault_tool
WORK=$(mktemp -d /tmp/hubora-kill.XXXXXX)
trap 'stop_agent; kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT

# Documents of different sizes (64 kB to 4 MB), so a kill lands mid-write often.
for kb in 64 512 4096; do
    { printf '{"size":%d,"items":[' "$kb"
      for i in $(seq $((kb * 1024 / 40))); do printf '{"n":%d,"text":"padding-padding"},' "$i"; done
      printf 'null]}'; } >"$WORK/doc$kb.json"
done

failures=0
for round in $(seq "$ROUNDS"); do
    start_agent "$WORK"
    for kb in 64 512 4096; do
        (while curl -s -o /dev/null -H 'Content-Type: application/json' \
            --data-binary "@$WORK/doc$kb.json" "http://127.0.0.1:$AGENT_PORT/v1/data"; do :; done) &
    done
    "$FAULT_TOOL" save-usage "$WORK/Hubora/usage.json" &
    usage_pid=$!
    "$FAULT_TOOL" save-registry "$WORK/Hubora/registry.json" &
    registry_pid=$!
    sleep "0.$((RANDOM % 9 + 1))"
    # Each must still be running when the kill comes: one that ended by itself crashed or failed.
    ended=""
    for who in "agent:$AGENT_PID" "usage writer:$usage_pid" "registry writer:$registry_pid"; do
        kill -KILL "${who##*:}" 2>/dev/null || ended="$ended, ${who%:*}"
    done
    wait "$AGENT_PID" "$usage_pid" "$registry_pid" 2>/dev/null || true
    AGENT_PID=""
    wait 2>/dev/null || true # the curl loops end with the agent
    if ! "$FAULT_TOOL" check "$WORK/Hubora" >"$WORK/check.txt" || [ -n "$ended" ]; then
        failures=$((failures + 1))
        echo "round $round:${ended:+ ended before the kill: ${ended#, }}"
        cat "$WORK/check.txt"
    fi
done
echo "last round:"; cat "$WORK/check.txt"
echo "$ROUNDS rounds, $failures with a damaged file or a process that ended by itself"
[ "$failures" -eq 0 ]
