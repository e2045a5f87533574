#!/usr/bin/env bash
# Builds everything and runs every test. Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh test

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer: any
# report, a leak at exit included, fails its test.
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan

# A minute of coverage-guided fuzzing of the bench and the questionnaire.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz
