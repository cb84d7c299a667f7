#!/bin/sh
# Runs fuzz targets one after the other, each for a bounded time, from its seed corpus:
#   fuzz/run.sh [seconds per target, default 60] [target names, default all]
# Build first: cmake --preset fuzz && cmake --build --preset fuzz. The corpus grown by a run is
# kept in build/fuzz/corpus/<name>, anything found in build/fuzz/findings/<name>/. A line per
# target tells executions, coverage and whether it found something.
set -u
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_EACH=${1:-60}
[ $# -gt 0 ] && shift
if [ $# -gt 0 ]; then targets="$*"; else
    targets=$(for t in "$ROOT"/build/fuzz/fuzz/*_fuzz; do basename "$t" _fuzz; done)
fi
status=0
for name in $targets; do
    target="$ROOT/build/fuzz/fuzz/${name}_fuzz"
    work="$ROOT/build/fuzz/corpus/$name"
    findings="$ROOT/build/fuzz/findings/$name"
    log="$ROOT/build/fuzz/$name.log"
    mkdir -p "$work" "$findings"
    nice -n 10 "$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -max_len=65536 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$work" "$ROOT/fuzz/corpus/$name" >"$log" 2>&1
    rc=$?
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    found=$(find "$findings" -type f | wc -l)
    printf '%-22s rc=%s executions=%s %s findings=%s\n' "$name" "$rc" "${runs:-?}" "$cov" "$found"
    [ "$rc" -ne 0 ] && status=1
done
exit $status
