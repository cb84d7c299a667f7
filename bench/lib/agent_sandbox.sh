# Shared by the load, soak and fault scripts: builds what they need from the linux preset and
# runs the agent in a folder of its own, on a free loopback port outside 8765-8767 (so a run never
# meets the browser tests), with the first start already done (nothing is opened or registered).
# shellcheck shell=bash

# An interrupted run still ends through the scripts' EXIT traps, which stop the agent and nginx.
trap 'exit 130' INT TERM

BENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# AGENT_BIN may name another build of the agent, an older one to compare with, say.
AGENT_BIN="${AGENT_BIN:-$BENCH_ROOT/build/linux/hubora-agent}"
FAULT_TOOL="$BENCH_ROOT/build/linux/bench/hubora_fault_tool"

# build_bench_targets <target>...: configures the linux preset with its benchmarks (scripts/run
# leaves them out), builds only those targets.
# A failed build shows the end of its log: the scripts end on it under `set -e`.
build_bench_targets() {
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$BENCH_ROOT")}"
    local log="$BENCH_ROOT/build/bench-build.log"
    mkdir -p "$BENCH_ROOT/build"
    (cd "$BENCH_ROOT" && cmake --preset linux -DHUBORA_TESTS=ON &&
        cmake --build --preset linux --target "$@") >"$log" 2>&1 || {
        echo "building $* failed; the end of $log:" >&2
        tail -30 "$log" >&2
        return 1
    }
}

# A port in 20000-29999 (below the ephemeral range) that nothing listens on.
free_port() {
    local p
    for _ in $(seq 100); do
        p=$((20000 + RANDOM % 10000))
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return 0; }
    done
    return 1
}

# start_agent <folder> [command...]: sets AGENT_PID and AGENT_PORT and waits until the agent
# answers. A command given runs the agent (`prlimit --nofile=256:256`, say), and must exec it.
start_agent() {
    local dir=$1
    shift
    mkdir -p "$dir/Hubora" "$dir/home"
    : >"$dir/Hubora/first_run_done"
    : >"$dir/Hubora/autostart_init"
    AGENT_PORT=$(free_port)
    HUBORA_PORTS=$AGENT_PORT LOCALAPPDATA="$dir" HOME="$dir/home" XDG_DATA_HOME="$dir/home" \
        "$@" "$AGENT_BIN" >/dev/null 2>&1 &
    AGENT_PID=$!
    for _ in $(seq 100); do
        curl -s -o /dev/null "http://127.0.0.1:$AGENT_PORT/v1/agent" && return 0
        sleep 0.05
    done
    echo "the agent did not answer on port $AGENT_PORT" >&2
    return 1
}

# Safe inside EXIT traps under `set -e`: the agent's exit status (143 after the kill) must not end
# the trap before the rest of its clean-up.
stop_agent() {
    if [ -n "${AGENT_PID:-}" ]; then
        kill "$AGENT_PID" 2>/dev/null || true
        wait "$AGENT_PID" 2>/dev/null || true
    fi
    AGENT_PID=""
}

# Resident memory in kB and thread count of the agent: "<kB> <threads>".
agent_figures() {
    awk '/^VmRSS/ {rss=$2} /^Threads/ {t=$2} END {print rss, t}' "/proc/$AGENT_PID/status"
}

agent_state() {
    agent_figures | awk '{printf "%.1f MB resident, %d threads", $1/1024, $2}'
}

# Resident memory (VmRSS), threads and open descriptors of the agent, on one line.
agent_state_with_files() {
    echo "$(agent_state), $(find "/proc/$AGENT_PID/fd" -mindepth 1 2>/dev/null | wc -l) descriptors"
}
