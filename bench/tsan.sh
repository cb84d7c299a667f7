#!/usr/bin/env bash
# The unit tests under ThreadSanitizer: the server's worker pool, the statistics hub and streams,
# the usage store, the caches and every other test that runs threads. Any data race fails the run.
#   bench/tsan.sh [gtest filter, default all]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$ROOT")}"
cd "$ROOT"
[ -f build/linux-tsan/build.ninja ] || cmake --preset linux-tsan >/dev/null
cmake --build --preset linux-tsan --target hubora_unit_tests >/dev/null
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    build/linux-tsan/tests/hubora_unit_tests --gtest_filter="${1:-*}" --gtest_brief=1
