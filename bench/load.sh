#!/usr/bin/env bash
# Load comparison: the Linux agent and nginx serving the same bytes on this machine, driven by wrk
# with a fresh connection per request (64 connections). Prints requests per second, p50/p99
# latency and the agent/nginx ratio side by side, plus the agent's resident memory and threads
# before, during and after the load.
#   bench/load.sh [seconds per run, default 20]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/setup.sh"
DURATION=${1:-20}
ensure_debian_packages
for pkg in wrk nginx-light; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$pkg" >/dev/null
done
prepare_web
build_preset linux

WORK=$(mktemp -d /tmp/hubora-load.XXXXXX)
trap 'kill $AGENT_PID 2>/dev/null; nginx -c "$WORK/nginx.conf" -s stop 2>/dev/null; rm -rf "$WORK"' EXIT
port() { shuf -i 30000-60000 -n 1; }
AGENT_PORT=$(port)
NGINX_PORT=$(port)

mkdir -p "$WORK/data" "$WORK/www/v1"
HUBORA_PORTS=$AGENT_PORT LOCALAPPDATA="$WORK/data" "$ROOT/build/linux/hubora-agent" >/dev/null &
AGENT_PID=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$AGENT_PORT/" && break; sleep 0.1; done

# nginx serves exactly what the agent answers, so both send the same bytes.
curl -s "http://127.0.0.1:$AGENT_PORT/" >"$WORK/www/index.html"
ASSET=$(grep -o 'assets/[^"]*\.js' "$WORK/www/index.html" | head -1)
mkdir -p "$WORK/www/assets"
curl -s "http://127.0.0.1:$AGENT_PORT/$ASSET" >"$WORK/www/$ASSET"
AGENT_JSON=$(curl -s "http://127.0.0.1:$AGENT_PORT/v1/agent")
cat >"$WORK/nginx.conf" <<CONF
worker_processes auto;
pid $WORK/nginx.pid;
error_log $WORK/error.log crit;
events { worker_connections 1024; }
http {
    access_log off;
    keepalive_timeout 0;
    server {
        listen 127.0.0.1:$NGINX_PORT;
        root $WORK/www;
        location = /v1/agent { default_type application/json; return 200 '$AGENT_JSON'; }
    }
}
CONF
nginx -c "$WORK/nginx.conf"

agent_state() {
    awk '/^VmRSS/ {rss=$2} /^Threads/ {t=$2} END {printf "%.1f MB, %d threads", rss/1024, t}' \
        "/proc/$AGENT_PID/status"
}

run_wrk() { # port path → "rps p50 p99"
    wrk -t2 -c64 -d"${DURATION}s" --latency -H 'Connection: close' "http://127.0.0.1:$1$2" |
        awk '/^Requests\/sec/ {rps=$2} /^ +50%/ {p50=$2} /^ +99%/ {p99=$2} END {print rps, p50, p99}'
}

echo "agent idle before: $(agent_state)"
printf '%-22s %12s %9s %9s %12s %9s %9s %7s\n' path agent_rps p50 p99 nginx_rps p50 p99 ratio
for path in / "/$ASSET" /v1/agent; do
    ( sleep $((DURATION / 2)); echo "agent during $path: $(agent_state)" >>"$WORK/during" ) &
    read -r a50rps a50 a99 < <(run_wrk "$AGENT_PORT" "$path")
    read -r nrps n50 n99 < <(run_wrk "$NGINX_PORT" "$path")
    ratio=$(awk -v a="$a50rps" -v n="$nrps" 'BEGIN { printf "%.2f", (n > 0 ? a / n : 0) }')
    printf '%-22s %12s %9s %9s %12s %9s %9s %7s\n' "$path" "$a50rps" "$a50" "$a99" "$nrps" "$n50" \
        "$n99" "$ratio"
done
cat "$WORK/during"
sleep 2
echo "agent idle after: $(agent_state)"
