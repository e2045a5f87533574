#!/usr/bin/env bash
# Starts the program in a real X server (Xvfb), clicks "A5" where a learner
# would, and reads the colours of Mem1's and Mem2's first cells off a
# screenshot of the window.
# Usage: realwindow_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
# Only the ASCII part of the caption: without a UTF-8 locale the X title is not UTF-8.
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Korvalo - Association simple de m" | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
sleep 0.5

pixel() { # x y: colour of a point of the window's client area
    convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:
}
shoot() { import -window "$window" "$work/shot.png"; }

# Top row of each first cell's label: above the glyphs, so it shows the cell's colour.
# Cell labels stand at 8, 4 within their columns (mem1data at 144, 122; mem2data at 336, 122).
mem1_cell0=(153 127)
mem2_cell0=(345 127)
red="srgb(255,0,0)"
navy="srgb(0,0,128)"

status=0
expect() { # what point colour
    local got
    got=$(pixel "$2" "$3")
    if [ "$got" = "$4" ]; then
        echo "ok: $1 is $got"
    else
        echo "FAIL: $1 is $got, expected $4"
        status=1
    fi
}

shoot
expect "Mem1 cell \$00 at start" "${mem1_cell0[@]}" "$red"
expect "Mem2 cell \$00 at start" "${mem2_cell0[@]}" "$navy"

# "A5" (Label40) is a 16-pixel box at 8, 130.
xdotool mousemove --window "$window" 16 138 click 1
sleep 0.5
shoot
expect "Mem2 cell \$00 after A5" "${mem2_cell0[@]}" "$red"
expect "Mem1 cell \$00 after A5" "${mem1_cell0[@]}" "$navy"

if [ "$status" -eq 0 ]; then
    echo "1 passed, 0 failed"
else
    echo "0 passed, 1 failed"
fi
exit "$status"
