#!/usr/bin/env bash
# Load comparison: the Linux agent and nginx (from Debian) serving the same bytes on this machine
# in one run, driven by wrk with a fresh connection per request (64 connections, 2 threads).
# Prints requests per second and p50/p99 latency of both side by side with the agent/nginx ratio,
# for /, a hashed asset and /v1/agent, plus the agent's resident memory and threads before,
# during and after the load. Ports are free ones outside 8765-8767.
#   bench/load.sh [seconds per run, default 20]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/setup.sh"
source "$(dirname "$0")/lib/agent_sandbox.sh"
DURATION=${1:-20}
ensure_debian_packages
ensure_debian_packages "${BENCH_PACKAGES[@]}"
prepare_web
build_bench_targets hubora-agent

WORK=$(mktemp -d /tmp/hubora-load.XXXXXX)
chmod 755 "$WORK" # nginx's workers run as another user and must reach www/
stop_nginx() { [ -f "$WORK/nginx.pid" ] && kill "$(cat "$WORK/nginx.pid")" 2>/dev/null || true; }
trap 'stop_agent; stop_nginx; rm -rf "$WORK"' EXIT
start_agent "$WORK/agent"
NGINX_PORT=$(free_port)

# nginx serves exactly the bytes the agent answers.
mkdir -p "$WORK/www/v1" "$WORK/www/assets" "$WORK/nginx-temp"
curl -s "http://127.0.0.1:$AGENT_PORT/" >"$WORK/www/index.html"
ASSET=$(grep -o 'assets/[^"]*\.js' "$WORK/www/index.html" | head -1)
curl -s "http://127.0.0.1:$AGENT_PORT/$ASSET" >"$WORK/www/$ASSET"
curl -s "http://127.0.0.1:$AGENT_PORT/v1/agent" >"$WORK/www/v1/agent"
chmod -R a+rX "$WORK/www"
cat >"$WORK/nginx.conf" <<CONF
worker_processes auto;
pid $WORK/nginx.pid;
error_log $WORK/error.log crit;
events { worker_connections 1024; }
http {
    access_log off;
    keepalive_timeout 0;
    client_body_temp_path $WORK/nginx-temp/body;
    proxy_temp_path $WORK/nginx-temp/proxy;
    fastcgi_temp_path $WORK/nginx-temp/fastcgi;
    uwsgi_temp_path $WORK/nginx-temp/uwsgi;
    scgi_temp_path $WORK/nginx-temp/scgi;
    types { text/html html; text/javascript js; }
    charset utf-8;
    server {
        listen 127.0.0.1:$NGINX_PORT;
        root $WORK/www;
        location = /v1/agent { default_type application/json; }
    }
}
CONF
nginx -c "$WORK/nginx.conf"

run_wrk() { # port path → "rps p50 p99"
    wrk -t2 -c64 -d"${DURATION}s" --latency -H 'Connection: close' "http://127.0.0.1:$1$2" |
        awk '/^Requests\/sec/ {rps=$2} /^ +50%/ {p50=$2} /^ +99%/ {p99=$2}
             END {print rps, p50, p99}'
}

echo "load: $(uptime | sed 's/.*load average/load average/')"
echo "agent before: $(agent_state)"
printf '%-34s %10s %9s %9s %10s %9s %9s %6s\n' path agent_rps p50 p99 nginx_rps p50 p99 ratio
for path in / "/$ASSET" /v1/agent; do
    (sleep $((DURATION / 2)) && echo "agent during $path: $(agent_state)" >>"$WORK/during") &
    sampler=$!
    read -r arps a50 a99 < <(run_wrk "$AGENT_PORT" "$path")
    wait "$sampler" # not the agent, which runs in the background too
    read -r nrps n50 n99 < <(run_wrk "$NGINX_PORT" "$path")
    ratio=$(awk -v a="$arps" -v n="$nrps" 'BEGIN { printf "%.2f", (n > 0 ? a / n : 0) }')
    printf '%-34s %10s %9s %9s %10s %9s %9s %6s\n' "$path" "$arps" "$a50" "$a99" "$nrps" "$n50" \
        "$n99" "$ratio"
done
cat "$WORK/during"
sleep 2
echo "agent after: $(agent_state)"
echo "load: $(uptime | sed 's/.*load average/load average/')"
