#!/usr/bin/env bash
# Builds the program and opens its window. Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): run this from a desktop session." >&2
    exit 1
fi

bash scripts/deps.sh run

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset app >/dev/null
cmake --build --preset app -j "$jobs"
exec build/app/app/memoires
