#!/usr/bin/env bash
# Builds the Debian package, installs it with apt, starts the program from
# its menu entry's command in an X server of its own (Xvfb), finds its window
# by the caption, then removes the package and checks that none of its files
# is left. It installs into this system, so it needs root (or sudo) and
# refuses to run while a package named memoires is already installed.
# Usage: scripts/package-check.sh [BUILD_DIR]   (default: build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$(realpath -m "${1:-build/package}")
app_id=fr.bancmemoires.memoires
caption="Korvalo - Association simple de mémoires"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run this as root or install sudo." >&2; exit 1; }
    sudo=(sudo)
fi
if dpkg-query -W -f='${Status}' memoires 2>/dev/null | grep -q 'install ok installed'; then
    echo "memoires is already installed; remove it first (apt-get remove memoires)." >&2
    exit 1
fi

bash scripts/deps.sh package

# shellcheck source=../tests/lib/xsession.sh
. tests/lib/xsession.sh

cmake --preset package -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
rm -f "$build"/memoires_*.deb
(cd "$build" && cpack --config CPackConfig.cmake -B "$build")
deb=$(ls "$build"/memoires_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; echo "FAIL: apt-get install"; exit 1; }
pass "apt-get install $(basename "$deb")"
dpkg -L memoires >"$work/files"

desktop=/usr/share/applications/$app_id.desktop
exec_line=$(awk -F= '/^\[/ { g = $0 } g == "[Desktop Entry]" && $1 == "Exec" { sub(/^Exec=/, ""); print; exit }' "$desktop")
# Field codes (%f, %U...) stand for files to open; a menu given none drops them.
read -r -a command <<<"$(sed -e 's/%[a-zA-Z]//g' <<<"$exec_line")"
start_xvfb
# A menu starts the program with the session's plain environment, which
# names a UTF-8 locale (the caption is matched in the window's legacy name).
env -i HOME="$work" PATH=/usr/local/bin:/usr/bin:/bin LANG="${LANG:-C.UTF-8}" \
    DISPLAY="$DISPLAY" \
    "${command[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
if window=$(timeout 20 xdotool search --sync --onlyvisible --name "$caption" | head -1) &&
    [ -n "$window" ]; then
    pass "\"${command[*]}\" from $(basename "$desktop") opened its window"
else
    fail "no window captioned \"$caption\""
    cat "$work/app.log"
fi
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq memoires >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get remove"; }
state=$(dpkg-query -W -f='${db:Status-Status}' memoires 2>/dev/null || echo not-installed)
[ "$state" = not-installed ] && pass "apt-get remove: no trace in dpkg" || fail "after removal dpkg says $state"
left=0
while read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then
        fail "$path is left"
        left=1
    fi
done <"$work/files"
[ "$left" -eq 0 ] && pass "none of its $(grep -c . "$work/files") paths left but shared folders"

finish
