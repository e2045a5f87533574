#!/usr/bin/env bash
# Builds everything and runs every test, in six stages. Installs what is
# missing first. Every stage runs, whatever became of the ones before it;
# then one line a stage and the totals. A stage that fails to configure or
# build runs no test and counts as one failed test in the totals, so that the
# closing line's failed count is 0 exactly when the exit status is 0.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# A package that cannot be installed fails the stages that need it, which
# say so below.
bash scripts/deps.sh test || echo "test.sh: some packages could not be installed" >&2

jobs=$(nproc 2>/dev/null || echo 2)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
trap 'exit 130' INT TERM HUP
passed=0
failed=0
skipped=0
report=()

# Configures, builds and tests one preset, and adds its tests to the totals.
# ctest counts a skipped test as passed; here it counts apart.
stage() {
    local preset=$1
    if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" -j "$jobs"; then
        report+=("$(printf '%-9s build failed' "$preset")")
        failed=$((failed + 1))
        return
    fi
    ctest --preset "$preset" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]} total bad skip note=""
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
    bad=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
    skip=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log")
    total=${total:-0}
    bad=${bad:-0}
    # ctest failing with no test failed (no test found, a crash of its own).
    if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
        bad=1
        total=$((total + 1))
        note="  ctest failed"
    fi
    report+=("$(printf '%-9s %6d %6d %7d%s' "$preset" $((total - bad - skip)) "$bad" "$skip" "$note")")
    passed=$((passed + total - bad - skip))
    failed=$((failed + bad))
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
echo "stage     passed failed skipped"
printf '%s\n' "${report[@]}"
echo "total: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
