#!/usr/bin/env bash
# Soak: a million mixed requests (fresh connection each, 64 at a time) against the Linux agent,
# then its resident memory and thread count must come back to what they were before the run.
#   bench/soak.sh [requests, default 1000000]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/setup.sh"
source "$(dirname "$0")/lib/agent_sandbox.sh"
TARGET=${1:-1000000}
ensure_debian_packages "${BENCH_PACKAGES[@]}"
prepare_web
build_bench_targets hubora-agent
WORK=$(mktemp -d /tmp/hubora-soak.XXXXXX)
trap 'stop_agent; rm -rf "$WORK"' EXIT
start_agent "$WORK"
ASSET=/$(curl -s "http://127.0.0.1:$AGENT_PORT/" | grep -o 'assets/[^"]*\.js' | head -1)
export ASSET

# A first short round warms the caches and the allocator; the baseline is taken after it.
wrk -t2 -c64 -d2s -H 'Connection: close' -s "$(dirname "$0")/mixed_requests.lua" \
    "http://127.0.0.1:$AGENT_PORT" >/dev/null
sleep 5 # past the extra workers' linger, as after the soak: both figures are taken at rest
read -r rss0 threads0 < <(agent_figures)
echo "load: $(uptime | sed 's/.*load average/load average/')"
echo "baseline: $(agent_state)"
done_requests=0 errors=0 peak_rss=$rss0 peak_threads=$threads0 start=$(date +%s)
while [ "$done_requests" -lt "$TARGET" ]; do
    (sleep 10 && agent_figures >"$WORK/during") &
    sampler=$!
    out=$(wrk -t2 -c64 -d20s -H 'Connection: close' -s "$(dirname "$0")/mixed_requests.lua" \
        "http://127.0.0.1:$AGENT_PORT")
    wait "$sampler" # not the agent, which runs in the background too
    read -r r t <"$WORK/during"
    peak_rss=$((r > peak_rss ? r : peak_rss)) peak_threads=$((t > peak_threads ? t : peak_threads))
    n=$(awk '/requests in/ {print $1}' <<<"$out")
    e=$(awk '/Socket errors/ {gsub(",", ""); print $4 + $6 + $8 + $10}' <<<"$out")
    done_requests=$((done_requests + n)) errors=$((errors + ${e:-0}))
    echo "  $done_requests requests so far, socket errors $errors"
done
elapsed=$(($(date +%s) - start))
sleep 5
read -r rss1 threads1 < <(agent_figures)
echo "requests: $done_requests in ${elapsed}s, socket errors: $errors"
echo "peak during: $((peak_rss / 1024)) MB resident, $peak_threads threads"
echo "after: $(agent_state)"
echo "load: $(uptime | sed 's/.*load average/load average/')"
# Back to baseline: threads exactly, memory within 1 MB (allocator pages may stay cached).
if [ "$threads1" -le "$threads0" ] && [ "$rss1" -le $((rss0 + 1024)) ]; then
    echo "PASS: back to baseline"
else
    echo "FAIL: not back to baseline (before $rss0 kB/$threads0, after $rss1 kB/$threads1)"
    exit 1
fi
