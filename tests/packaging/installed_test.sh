#!/usr/bin/env bash
# Installs the build into a fresh prefix with `cmake --install`, the way a
# packager does, then checks what the desktop gets from it.
#   files:  every file in its standard place, the icons at their sizes, and
#           the menu entry and the software-centre description passing
#           desktop-file-validate and appstreamcli.
#   launch: in a real X server (Xvfb), runs the menu entry's command with the
#           prefix's bin first on PATH, as a menu would, and finds the window
#           by its caption, with the class the entry names and an icon.
# Usage: installed_test.sh files|launch BUILD_DIR APP_ID
set -euo pipefail
mode=$1
build=$2
app_id=$3
caption="Korvalo - Association simple de mémoires"

# shellcheck source=../lib/xsession.sh
. "$(dirname "$0")/../lib/xsession.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log"
    fail "cmake --install"
    finish
}
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

# The value of KEY in the [Desktop Entry] group of the installed entry.
entry() {
    awk -F= -v key="$1" '
        /^\[/ { group = $0 }
        group == "[Desktop Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }
    ' "$desktop"
}

case $mode in
files)
    for tool in desktop-file-validate appstreamcli identify; do
        command -v "$tool" >/dev/null || { fail "$tool is not installed"; finish; }
    done
    for file in "$prefix/bin/memoires" "$desktop" "$metainfo" \
        "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"; do
        if [ -f "$file" ]; then pass "${file#"$prefix"/}"; else fail "${file#"$prefix"/} is missing"; fi
    done
    [ -x "$prefix/bin/memoires" ] || fail "bin/memoires is not executable"
    for size in 16 32 48; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        got=$(identify -format '%m %wx%h' "$png" 2>/dev/null || echo missing)
        if [ "$got" = "PNG ${size}x${size}" ]; then pass "${size}x$size icon"; else fail "${png#"$prefix"/} is $got"; fi
    done
    [ "$(entry Icon)" = "$app_id" ] || fail "the entry's icon is $(entry Icon), not $app_id"
    [ "$(entry Exec)" = memoires ] || fail "the entry runs $(entry Exec), not the installed memoires"

    echo "desktop-file-validate $app_id.desktop:"
    if desktop-file-validate "$desktop"; then pass "desktop-file-validate"; else fail "desktop-file-validate"; fi
    echo "appstreamcli validate --no-net --strict --pedantic $app_id.metainfo.xml:"
    if appstreamcli validate --no-net --strict --pedantic "$metainfo"; then
        pass "appstreamcli validate"
    else
        fail "appstreamcli validate"
    fi
    # The tree as a software centre reads it: metainfo, its launchable entry and the icon.
    echo "appstreamcli validate-tree --no-net --strict --pedantic PREFIX:"
    if appstreamcli validate-tree --no-net --strict --pedantic "$prefix"; then
        pass "appstreamcli validate-tree"
    else
        fail "appstreamcli validate-tree"
    fi
    ;;
launch)
    for tool in Xvfb xdotool xprop; do
        command -v "$tool" >/dev/null || { fail "$tool is not installed"; finish; }
    done
    # Field codes (%f, %U...) stand for files to open; a menu given none drops them.
    read -r -a command <<<"$(entry Exec | sed -e 's/%[a-zA-Z]//g')"
    [ "${#command[@]}" -gt 0 ] || { fail "the entry has no Exec"; finish; }

    start_xvfb

    # A desktop session names a UTF-8 locale; xdotool matches the caption in
    # the window's legacy name, which Qt writes in the locale's encoding.
    (cd / && PATH="$prefix/bin:$PATH" LANG="${LANG:-C.UTF-8}" exec "${command[@]}") >"$work/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$caption" | head -1 || true)
    if [ -z "$window" ]; then
        fail "no window captioned \"$caption\" after running \"${command[*]}\""
        cat "$work/app.log"
        finish
    fi
    pass "\"${command[*]}\" opened \"$(xdotool getwindowname "$window")\""

    # The menu entry's StartupWMClass ties the window to the entry in task bars.
    class=$(xprop -id "$window" WM_CLASS)
    wm_class=$(entry StartupWMClass)
    if grep -q "\"$wm_class\"" <<<"$class"; then pass "$class"; else fail "$class, but the entry says $wm_class"; fi
    # The window icon: images given as width, height, then width x height pixels.
    sizes=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed -e 's/^[^=]*= *//' | tr ',' '\n' |
        awk '{ v[NR] = $1 } END { i = 1; while (i < NR) { printf "%dx%d ", v[i], v[i+1]; i += 2 + v[i] * v[i+1] } }')
    if [ "$sizes" = "16x16 32x32 48x48 " ]; then pass "window icon at $sizes"; else fail "window icon at $sizes"; fi
    ;;
*)
    echo "usage: $0 files|launch BUILD_DIR APP_ID" >&2
    exit 2
    ;;
esac
finish
