#!/usr/bin/env bash
# Installs the Debian packages a step needs, and only those still missing.
# Usage: scripts/deps.sh build|test|run|bench|package|web   (sourced or run)
set -euo pipefail

build_packages=(cmake g++ make qt6-base-dev libgl-dev fonts-comic-neue fonts-dejavu-core
    libbenchmark-dev libx11-dev librsvg2-bin)
test_packages=(googletest libgtest-dev xvfb xdotool imagemagick x11-utils
    adwaita-qt6 # a dark desktop style, for the contrast test
    dbus-daemon at-spi2-core python3-pyatspi # the accessibility bus, for atspi_press
    x11-xkb-utils # setxkbmap, for keyboard_shortcuts
    desktop-file-utils appstream
    clang-14 libclang-rt-14-dev    # libFuzzer, for the fuzz run
    clang-format-14                # the layout check
    locales                        # locale sources, compiled for a formatting test
    libc++-14-dev libc++abi-14-dev # the libcxx stage
    emscripten nodejs)             # the web-test stage: WebAssembly under node
# Qt's own texts in French (context menus of the answer box and the scroll
# bars, the buttons of the error box), loaded at start whatever the locale.
run_packages=(qt6-translations-l10n)
# The page: emscripten (with Debian's acorn for its optimiser), terser to
# minify the scripts, fontTools with brotli to cut and pack a WOFF2 font, the
# two fonts it ships, librsvg2-bin to draw the site's icons, and zopfli to
# pack the one file's WebAssembly tighter than zlib does.
web_packages=(emscripten terser fonttools python3-brotli fonts-comic-neue fonts-dejavu-core
    librsvg2-bin zopfli)
# The page's tests in three engines: Chromium with its driver and Debian's
# selenium; Firefox ESR, spoken to over WebDriver BiDi through a websocket;
# WebKitGTK's MiniBrowser with its driver, on an X server, in the locales of
# the languages the tests use (built below). Node and npm install the SCORM run-time of
# the test learning platform from its lock file; a node that brings its own
# npm (as NodeSource's does) conflicts with Debian's npm package, so that one
# only where no npm is found.
web_test_packages=(chromium chromium-driver python3-selenium firefox-esr python3-websocket
    webkit2gtk-driver xvfb locales nodejs)
if ! command -v npm >/dev/null 2>&1; then
    web_test_packages+=(npm)
fi
# What benchmarks/process_startup.sh runs besides the build: an X server.
bench_packages=(xvfb)
# What scripts/package-check.sh needs besides the build: dpkg-shlibdeps to
# fill the package's Depends, an X server to start the installed program.
package_packages=(dpkg-dev xvfb xdotool)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$pkg"
        fi
    done
}

install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# WebKit takes navigator.language from the locale: the page's tests need
# the locales of the languages they run in built (French, US English, and
# for the decimal separator Swiss German and Egyptian Arabic).
ensure_locales() {
    local name sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    for name in fr_FR en_US de_CH ar_EG; do
        if ! locale -a 2>/dev/null | grep -qx "$name.utf8"; then
            echo "Building the locale $name.UTF-8"
            "${sudo[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
        fi
    done
}

case "${1:-build}" in
build) install_packages "${build_packages[@]}" ;;
test)
    install_packages "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" \
        "${web_packages[@]}" "${web_test_packages[@]}"
    ensure_locales
    ;;
run) install_packages "${build_packages[@]}" "${run_packages[@]}" ;;
bench) install_packages "${build_packages[@]}" "${run_packages[@]}" "${bench_packages[@]}" ;;
package) install_packages "${build_packages[@]}" "${package_packages[@]}" ;;
web) install_packages cmake make "${web_packages[@]}" ;;
*)
    echo "usage: $0 build|test|run|bench|package|web" >&2
    exit 2
    ;;
esac
