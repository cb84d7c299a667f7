#!/usr/bin/env bash
# Twelve 16 MiB posts to /v1/data at once: the agent's resident memory must rise by at most
# 160 MB while they run and come back to within 16 MB of where it was once they are done. Two
# bursts: bodies the route refuses (a document over 8 MiB), then the largest bodies it stores
# (an 8 MiB document padded with white space to 16 MiB), which are also checked and written.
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
python3 - "$WORK" <<'PY'
import sys
mib = 1024 * 1024
# One long string just under the 16 MiB cap.
open(sys.argv[1] + "/refused.json", "w").write('{"pad":"' + "x" * (16 * mib - 12) + '"}')
doc = '{"pad":"' + "x" * (8 * mib - 10) + '"}'
open(sys.argv[1] + "/stored.json", "w").write(" " * (8 * mib) + doc)
PY
sleep 1
failed=0

# burst <body file> <expected answer>: posts it from every client at once and checks the bounds.
burst() {
    local body=$1 expected=$2 rss0 rss1 peak r
    read -r rss0 _ < <(agent_figures)
    echo "== $(basename "$body" .json): $(stat -c %s "$body") bytes from $CLIENTS clients"
    echo "before: $(agent_state)"
    peak=$rss0
    rm -f "$WORK"/answer.*
    local clients=()
    for i in $(seq 1 "$CLIENTS"); do
        curl -s -o "$WORK/answer.$i" --max-time 120 -H 'Content-Type: application/json' \
            --data-binary "@$body" "http://127.0.0.1:$AGENT_PORT/v1/data" &
        clients+=($!)
    done
    running() { for p in "${clients[@]}"; do kill -0 "$p" 2>/dev/null && return 0; done; return 1; }
    while running; do
        read -r r _ < <(agent_figures)
        peak=$((r > peak ? r : peak))
        sleep 0.05
    done
    wait "${clients[@]}" || true
    # Lingering workers end after their 2 s; the pool back at its base gives heap back.
    sleep 3
    read -r rss1 _ < <(agent_figures)
    echo "answers: $(for f in "$WORK"/answer.*; do cat "$f"; echo; done | sort | uniq -c | tr -s ' \n' ' ')"
    echo "peak during: $((peak / 1024)) MB resident ($(((peak - rss0) / 1024)) MB over the start)"
    echo "after: $(agent_state)"
    local answered
    answered=$(grep -lxF "$expected" "$WORK"/answer.* | wc -l)
    if [ $((peak - rss0)) -le $((160 * 1024)) ] && [ "$rss1" -le $((rss0 + 16 * 1024)) ] &&
        [ "$answered" -eq "$CLIENTS" ]; then
        echo "PASS: within the bounds"
    else
        echo "FAIL: rose by $(((peak - rss0) / 1024)) MB, $(((rss1 - rss0) / 1024)) MB left after," \
            "$answered of $CLIENTS answered $expected"
        failed=1
    fi
}

burst "$WORK/refused.json" '{"ok":false}'
burst "$WORK/stored.json" '{"ok":true}'
exit "$failed"
