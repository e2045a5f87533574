# Sourced by the scripts that drive the program in a real X server: a scratch
# folder removed at exit with whatever was started, Xvfb on a display it picks
# itself, and ok/FAIL lines ending on the plain "N passed, N failed" line.

work=$(mktemp -d)
status=0

xsession_cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap xsession_cleanup EXIT

pass() { echo "ok: $*"; }
fail() {
    echo "FAIL: $*"
    status=1
}
finish() {
    if [ "$status" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
    exit "$status"
}

# Starts Xvfb and exports DISPLAY for it; the program then runs on xcb.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { fail "Xvfb did not start"; finish; }
    export DISPLAY=":$(cat "$work/display")"
    unset QT_QPA_PLATFORM
}
