#!/usr/bin/env bash
# Builds everything and runs every test, in six stages. Installs what is
# missing first. Stops at the first stage that fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh test

jobs=$(nproc 2>/dev/null || echo 2)
passed=0
failed=0
skipped=0

# Configures, builds and tests one preset, and adds its tests to the totals.
# ctest counts a skipped test as passed; here it counts apart.
stage() {
    local preset=$1 log
    log=$(mktemp)
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" 2>&1 | tee "$log"
    local total bad skip
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
    bad=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
    skip=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
    rm -f "$log"
    passed=$((passed + ${total:-0} - ${bad:-0} - skip))
    failed=$((failed + ${bad:-0}))
    skipped=$((skipped + skip))
}

# The normal suite.
stage default
# The plain libraries' suites built with clang 14 and libc++ instead of g++
# and libstdc++.
stage libcxx
# The same suites compiled to WebAssembly by emscripten and run under node.
# Death tests skip there: no child processes.
stage web-test
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer: any
# report, a leak at exit included, fails its test.
stage asan
# A minute of coverage-guided fuzzing of whole sessions through the window's
# rules, the bench and the questionnaire.
stage fuzz
# The page, built with emscripten, in headless Chromium.
stage web

echo
echo "total: $passed passed, $failed failed, $skipped skipped"
