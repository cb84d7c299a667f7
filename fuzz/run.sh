#!/bin/sh
# Runs every fuzz target for a while from its seed corpus: fuzz/run.sh [seconds per target]
# (build first: cmake --preset fuzz && cmake --build --preset fuzz).
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_EACH=${1:-60}
for target in "$ROOT"/build/fuzz/fuzz/*_fuzz; do
    name=$(basename "$target" _fuzz)
    work="$ROOT/build/fuzz/corpus/$name"
    mkdir -p "$work"
    seeds="$ROOT/fuzz/corpus/$name"
    "$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
        -print_final_stats=1 "$work" "$seeds" 2>&1 | tail -n 20
done
