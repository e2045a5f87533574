#!/usr/bin/env bash
# Builds the page and serves its site on this machine only. Installs what is
# missing first. Usage: scripts/web.sh [PORT]   (8000 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j 2

port=${1:-8000}
echo
echo "The page: http://127.0.0.1:$port/   (Ctrl+C stops the server)"
echo "One file, to open from disk: $root/build/web/memoires.html"
# Debian's python3, whatever python3 comes first on PATH.
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
