# Sourced by scripts/test: signing out of Windows (wineboot -e sends every top-level window
# WM_QUERYENDSESSION and WM_ENDSESSION) must leave the usage counted so far saved and the log's
# closing line written. Prints "passed failed" on stdout, what went wrong on stderr.
# shellcheck shell=bash

session_end_check() { # windows build folder, an initialised Wine prefix to copy
    local build=$1 source_prefix=$2 root
    root=$(mktemp -d /tmp/hubora-session.XXXXXX)
    cp -a "$source_prefix" "$root/prefix"
    local port
    port=$(shuf -i 20000-60000 -n 1)
    local data="$root/prefix/drive_c/users/$(id -un)/AppData/Local/Hubora"
    mkdir -p "$data" && printf 1 >"$data/autostart_init" && printf 1 >"$data/first_run_done"
    (
        export WINEPREFIX="$root/prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d \
            HOME="$root/home" LOCALAPPDATA= HUBORA_PORTS=$port
        mkdir -p "$HOME/.local/share"
        # Notepad in front while the agent counts, then the session ends with both running.
        xvfb-run -a sh -c '
            wine notepad >/dev/null 2>&1 &
            sleep 3
            wine "$1" >/dev/null 2>&1 &
            agent=$!
            for _ in $(seq 1 150); do
                curl -s -m 1 "http://127.0.0.1:$2/v1/agent" >/dev/null && break
                sleep 0.2
            done
            sleep 20
            wineboot -e >/dev/null 2>&1
            wait "$agent"; echo $? >"$3"
            wineserver -k' sh "$build/hubora-agent.exe" "$port" "$root/exit" >/dev/null 2>&1
    )
    local ok=0 bad=0
    if grep -q '"notepad":' "$data/usage.json" 2>/dev/null; then ok=$((ok + 1)); else
        bad=$((bad + 1))
        echo "the session's end left no usage saved: $(cat "$data/usage.json" 2>&1)" >&2
    fi
    if tail -n 1 "$data/logs/agent.log" 2>/dev/null | grep -q 'INFO agent: ended in order'; then
        ok=$((ok + 1))
    else
        bad=$((bad + 1)); echo "the log does not end in order:" >&2
        tail -n 5 "$data/logs/agent.log" >&2 2>/dev/null
    fi
    echo "session end: exit $(cat "$root/exit" 2>/dev/null), usage $(cat "$data/usage.json" 2>/dev/null)" >&2
    rm -rf "$root"
    echo "$ok $bad"
}
