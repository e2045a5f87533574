#!/usr/bin/env bash
# Starts the program in a real X server (Xvfb), clicks "A5" where a learner
# would, and reads the colours of Mem1's and Mem2's first cells off a
# screenshot of the window.
# Usage: realwindow_test.sh PROGRAM
set -euo pipefail
program=$1
# shellcheck source=../lib/xsession.sh
. "$(dirname "$0")/../lib/xsession.sh"

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed"; finish; }
done

start_xvfb

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
# Only the ASCII part of the caption: without a UTF-8 locale the X title is not UTF-8.
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Korvalo - Association simple de m" | head -1)
[ -n "$window" ] || { fail "the window did not appear"; cat "$work/app.log"; finish; }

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

# The window paints when it gets to it, after it maps and after a click:
# shoot again until the point shows the colour, ten seconds at most.
expect() { # what x y colour
    local got deadline=$((SECONDS + 10))
    while :; do
        if shoot; then got=$(pixel "$2" "$3"); else got="not shot"; fi
        [ "$got" = "$4" ] || [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    if [ "$got" = "$4" ]; then pass "$1 is $got"; else fail "$1 is $got, expected $4"; fi
}

expect "Mem1 cell \$00 at start" "${mem1_cell0[@]}" "$red"
expect "Mem2 cell \$00 at start" "${mem2_cell0[@]}" "$navy"

# "A5" (Label40) is a 16-pixel box at 8, 130.
xdotool mousemove --window "$window" 16 138 click 1
expect "Mem2 cell \$00 after A5" "${mem2_cell0[@]}" "$red"
expect "Mem1 cell \$00 after A5" "${mem1_cell0[@]}" "$navy"

finish
