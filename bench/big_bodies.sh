#!/usr/bin/env bash
# Twelve 16 MiB posts to /v1/data at once: the agent's resident memory must rise by at most
# 160 MB while they run and come back to within 16 MB of where it was once they are done.
#   bench/big_bodies.sh [clients, default 12]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/setup.sh"
source "$(dirname "$0")/lib/agent_sandbox.sh"
CLIENTS=${1:-12}
ensure_debian_packages "${BENCH_PACKAGES[@]}"
prepare_web
build_bench_targets hubora-agent
WORK=$(mktemp -d /tmp/hubora-bodies.XXXXXX)
trap 'stop_agent; rm -rf "$WORK"' EXIT
start_agent "$WORK"
# A valid document just under the 16 MiB cap: one long string.
python3 -c 'import sys; sys.stdout.write("{\"pad\":\"" + "x" * (16 * 1024 * 1024 - 12) + "\"}")' \
    >"$WORK/body.json"
sleep 1
read -r rss0 threads0 < <(agent_figures)
echo "before: $(agent_state)"
peak=$rss0
clients=()
for i in $(seq 1 "$CLIENTS"); do
    curl -s -o "$WORK/answer.$i" --max-time 120 -H 'Content-Type: application/json' \
        --data-binary "@$WORK/body.json" "http://127.0.0.1:$AGENT_PORT/v1/data" &
    clients+=($!)
done
running() { for p in "${clients[@]}"; do kill -0 "$p" 2>/dev/null && return 0; done; return 1; }
while running; do
    read -r r _ < <(agent_figures)
    peak=$((r > peak ? r : peak))
    sleep 0.05
done
wait "${clients[@]}"
sleep 3
read -r rss1 threads1 < <(agent_figures)
echo "answers: $(cat "$WORK"/answer.* | sort | uniq -c | tr '\n' ' ')"
echo "peak during: $((peak / 1024)) MB resident ($(((peak - rss0) / 1024)) MB over the start)"
echo "after: $(agent_state)"
if [ $((peak - rss0)) -le $((160 * 1024)) ] && [ "$rss1" -le $((rss0 + 16 * 1024)) ]; then
    echo "PASS: within the bounds"
else
    echo "FAIL: rose by $(((peak - rss0) / 1024)) MB, $(((rss1 - rss0) / 1024)) MB left after"
    exit 1
fi
