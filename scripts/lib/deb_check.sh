# Sourced by scripts/test: the Debian package of scripts/package, its contents as dpkg-deb lists
# them, then installed into a root of its own with dpkg and started from there once, as a user
# would after installing it: the first start turns autostart on and opens the page. Prints
# "passed failed" on stdout, what went wrong on stderr.
# shellcheck shell=bash

deb_check() {
    local root ok=0 bad=0
    root=$(mktemp -d /tmp/hubora-deb.XXXXXX)
    # expect <what> <command...>: one check, named on stderr when it fails.
    expect() {
        local what=$1
        shift
        if "$@" >/dev/null 2>&1; then ok=$((ok + 1)); else
            bad=$((bad + 1)); echo "Debian package: $what" >&2
        fi
    }
    if ! HUBORA_DIST="$root/dist" "$ROOT/scripts/package" linux >"$root/package.log" 2>&1; then
        { echo "scripts/package linux failed:"; tail -20 "$root/package.log"; } >&2
        rm -rf "$root"; echo "0 1"; return
    fi
    local version deb
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$ROOT/build/linux/CMakeCache.txt")
    deb="$root/dist/hubora-agent_${version}_amd64.deb"
    expect "no $deb" test -f "$deb"
    expect "dpkg-deb cannot read it" dpkg-deb --info "$deb"
    expect "not version $version for amd64" test \
        "$(dpkg-deb -f "$deb" Package Version Architecture)" = \
        "Package: hubora-agent"$'\n'"Version: $version"$'\n'"Architecture: amd64"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    expect "Depends lacks libc6 or libcurl4: $depends" grep -qE '(^|, )libc6 .*libcurl4' <<<"$depends"
    local listing
    listing=$(dpkg-deb -c "$deb")
    expect "the agent is not root's executable in /usr/bin" \
        grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/hubora-agent$' <<<"$listing"
    expect "no menu entry" grep -q ' \./usr/share/applications/hubora-agent\.desktop$' <<<"$listing"

    local target="$root/target"
    mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
    : >"$target/var/lib/dpkg/status"
    # The root holds nothing else, so the libraries it depends on are not there.
    expect "dpkg could not install it" dpkg --root="$target" --force-depends --force-not-root \
        --log=/dev/null -i "$deb"
    local entry="$target/usr/share/applications/hubora-agent.desktop"
    expect "the menu entry is not Hubora" grep -qx 'Name=Hubora' "$entry"
    expect "the menu entry has no Korean name" grep -qxE 'Name\[ko\]=.+' "$entry"
    expect "the menu entry does not start the agent" grep -qx 'Exec=hubora-agent' "$entry"
    local size
    for size in 16 24 32 48 64 256; do
        expect "no ${size}px icon" test "$("$ROOT/scripts/lib/png-pixel" \
            "$target/usr/share/icons/hicolor/${size}x${size}/apps/hubora-agent.png" | cut -d' ' -f1-2)" \
            = "$size $size"
    done

    # The first start in a fresh profile; the opener records what it was asked to open.
    local home="$root/home" port
    port=$(shuf -i 20000-60000 -n 1)
    mkdir -p "$home" "$root/bin"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$root/opened" >"$root/bin/xdg-open"
    chmod +x "$root/bin/xdg-open"
    env -i HOME="$home" PATH="$root/bin:/usr/bin:/bin" HUBORA_PORTS=$port \
        "$target/usr/bin/hubora-agent" >/dev/null 2>&1 &
    local agent=$!
    for _ in $(seq 1 100); do [ -s "$root/opened" ] && break; sleep 0.1; done
    expect "the first start did not open the page" grep -qx "http://127.0.0.1:$port" "$root/opened"
    expect "the first start did not turn autostart on" \
        grep -qxF "Exec=\"$target/usr/bin/hubora-agent\"" "$home/.config/autostart/hubora-agent.desktop"
    expect "the agent does not report autostart on" test \
        "$(curl -s "http://127.0.0.1:$port/v1/agent")" = \
        "{\"trayHidden\":false,\"autostart\":true,\"version\":\"$version\"}"
    kill "$agent" 2>/dev/null
    wait "$agent" 2>/dev/null
    rm -rf "$root"
    echo "$ok $bad"
}
