#!/usr/bin/env bash
# Hostile calendars and feeds against the Linux agent, served by a fake upstream on loopback: a
# daily event titled with 300 kB of control characters and one with a 300 kB title, a feed of
# nested fields (600 kB), 30 distinct feed addresses, 100 previews of a page whose image URL is
# control characters, and 30 clients that ask for one large cached feed (then calendar) and never
# read it. For each attack the agent's resident memory before, at its peak during and after (once
# its extra workers have ended); after must be within 16 MB of before, and no answer over 4 MiB.
#   bench/hostile_gateway.sh
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/setup.sh"
source "$(dirname "$0")/lib/agent_sandbox.sh"
BENCH_LIB="$(cd "$(dirname "$0")/lib" && pwd)"
prepare_web
build_bench_targets hubora-agent hubora_fault_tool
WORK=$(mktemp -d /tmp/hubora-hostile.XXXXXX)
UPSTREAM_PID=""
trap 'stop_agent; [ -z "$UPSTREAM_PID" ] || kill "$UPSTREAM_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
mkdir -p "$WORK/inputs" "$WORK/answers"
"$FAULT_TOOL" hostile "$WORK/inputs"
UPSTREAM_PORT=$(free_port)
python3 "$BENCH_LIB/fake_upstream.py" "$WORK/inputs" "$UPSTREAM_PORT" &
UPSTREAM_PID=$!
export HUBORA_FETCH_ALLOW="127.0.0.1:$UPSTREAM_PORT"
start_agent "$WORK"
UP="http://127.0.0.1:$UPSTREAM_PORT"
AGENT="http://127.0.0.1:$AGENT_PORT"
# The outbound client is loaded on the first fetch; the baselines are taken with it loaded.
curl -s -o /dev/null "$AGENT/v1/rss?url=$UP/missing.xml"
sleep 1
failed=0

# fetch <name> <target>: one answer into answers/<name>.
fetch() {
    curl -s -o "$WORK/answers/$1" --max-time 60 "$AGENT$2"
}

# attack <name> <command...>: runs the command in the background, samples memory while it runs.
attack() {
    local name=$1 rss0 rss1 peak r t threads pid
    shift
    sleep 3
    read -r rss0 threads < <(agent_figures)
    rm -f "$WORK"/answers/*
    echo "== $name"
    echo "before: $(agent_state)"
    peak=$rss0
    "$@" &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        read -r r t < <(agent_figures)
        peak=$((r > peak ? r : peak)) threads=$((t > threads ? t : threads))
        sleep 0.05
    done
    wait "$pid" || true
    # Extra workers end 2 s after their last request.
    sleep 3
    read -r rss1 _ < <(agent_figures)
    local largest
    largest=$(find "$WORK/answers" -type f -printf '%s\n' | sort -n | tail -1)
    echo "answers: $(find "$WORK/answers" -type f | wc -l), largest ${largest:-0} bytes"
    echo "peak during: $((peak / 1024)) MB resident ($(((peak - rss0) / 1024)) MB over before)," \
        "$threads threads"
    echo "after: $(agent_state) ($(((rss1 - rss0) / 1024)) MB over before)"
    if [ "$rss1" -le $((rss0 + 16 * 1024)) ] && [ "${largest:-0}" -le $((4 * 1024 * 1024)) ]; then
        echo "PASS"
    else
        echo "FAIL"
        failed=1
    fi
}

calendars() {
    fetch flood "/v1/ics?url=$UP/control-title.ics"
    fetch flood-again "/v1/ics?url=$UP/control-title.ics&fresh=1"
    fetch long "/v1/ics?url=$UP/long-title.ics"
}
nested_feed() {
    fetch nested "/v1/rss?url=$UP/nested.xml"
}
distinct_feeds() {
    for i in $(seq 1 30); do fetch "feed$i" "/v1/rss?url=$UP/nested.xml%3Fn%3D$i" & done
    wait
}
previews() {
    for i in $(seq 1 100); do fetch "preview$i" "/v1/ogimage?url=$UP/control-image.html%3Fn%3D$i" & done
    wait
}
slow_readers() {
    fetch large "/v1/rss?url=$UP/large.xml"
    python3 "$BENCH_LIB/slow_readers.py" "$AGENT_PORT" "/v1/rss?url=$UP/large.xml" 30 8
}
slow_calendar_readers() {
    fetch long "/v1/ics?url=$UP/long-title.ics"
    python3 "$BENCH_LIB/slow_readers.py" "$AGENT_PORT" "/v1/ics?url=$UP/long-title.ics" 30 8
}

attack "calendars: daily event titled with 300 kB of control characters (twice), 300 kB title" calendars
attack "feed of nested fields (600 kB)" nested_feed
attack "30 distinct feed addresses" distinct_feeds
attack "100 previews" previews
attack "30 slow readers of one cached feed (a $(stat -c %s "$WORK/inputs/large.xml")-byte feed)" slow_readers
attack "30 slow readers of one cached calendar (the 300 kB title)" slow_calendar_readers
exit "$failed"
