#!/usr/bin/env bash
# Starts the program in a real X server with the accessibility bus on, and
# runs a pyatspi script against it: atspi_press.py works it as a screen
# reader would, keyboard_shortcuts.py types its shortcuts and reads the
# result back through the bus.
# Usage: atspi_test.sh PROGRAM SCRIPT
set -euo pipefail
program=$1
script=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/xsession.sh
. "$here/../lib/xsession.sh"

# Debian's python, which has pyatspi: the first python3 on PATH may be another.
python=/usr/bin/python3
for tool in Xvfb xdotool setxkbmap dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher "$python"; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed"; finish; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { fail "python3-pyatspi is not installed"; finish; }

start_xvfb

# A session bus of its own, the accessibility bus launched on it, the
# program made to talk to it whatever the desktop's settings.
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    trap "kill \$launcher 2>/dev/null; kill \$app 2>/dev/null" EXIT
    # The program looks for the accessibility bus once, at start: wait until
    # the launcher holds its name, ten seconds at most.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q "boolean true" && break
        sleep 0.1
    done
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$1" >"$2/app.log" 2>&1 &
    app=$!
    # No window manager: give the window the input focus, as one would.
    xdotool search --sync --onlyvisible --name "Korvalo" windowfocus --sync >/dev/null 2>&1 || true
    timeout 90 "$3" "$4"
' bash "$program" "$work" "$python" "$script" && status=0 || status=1
[ "$status" -eq 0 ] || { echo "--- program output"; cat "$work/app.log"; }
exit "$status"
