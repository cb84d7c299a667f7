# Shared by scripts/run and scripts/test: installs what the build needs, quietly and only once.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Work trees of one machine share cached compilations whatever their folder.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$ROOT")}"
# Debug builds would otherwise hash their own build folder into every entry, and no other work
# tree could use them.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

# What building and running the Linux agent needs (scripts/run): nothing more, so that someone
# who only wants to run it does not wait for Wine, MinGW, Chromium or NSIS.
RUN_PACKAGES=(
    cmake ninja-build g++ nlohmann-json3-dev zlib1g-dev libcurl4-openssl-dev libssl-dev ccache
    libsystemd-dev
)
# What the tests, the Windows build and its installer add (scripts/test, scripts/package).
DEBIAN_PACKAGES=(
    "${RUN_PACKAGES[@]}" googletest libbenchmark-dev openssl
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev libz-mingw-w64-dev
    wine wine64 xvfb xauth chromium fonts-nanum curl
    nsis osslsigncode python3 clang-format procps dbus-daemon
)

# Only the load and soak scripts in bench/ need these.
BENCH_PACKAGES=(wrk nginx-light)

# ensure_debian_packages [package...]: the build's packages by default.
ensure_debian_packages() {
    local missing=()
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${DEBIAN_PACKAGES[@]}")
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# The start page's packages; the CMake build then builds the page and embeds it.
prepare_web() {
    [ -f "$ROOT/web/package.json" ] || return 0
    (
        cd "$ROOT/web"
        if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
            npm ci --no-audit --no-fund --loglevel=error >/dev/null
        fi
    )
}

# build_preset <preset> [target...]: everything of the preset, or only the targets given.
# CONFIGURE_OPTIONS (an array, optional) is handed to the configure step.
build_preset() {
    local preset=$1
    shift
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --preset "$preset" ${CONFIGURE_OPTIONS[@]+"${CONFIGURE_OPTIONS[@]}"} >/dev/null
    cmake --build --preset "$preset" "${targets[@]}" -- -k 0 >"$ROOT/build/$preset.log" 2>&1 || {
        grep -E 'error|FAILED' "$ROOT/build/$preset.log" | head -40
        echo "Build of $preset failed; full log in build/$preset.log"
        return 1
    }
}
