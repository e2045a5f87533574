#!/usr/bin/env bash
# Fuzzes for a bounded time from the seed corpus kept beside this script, and
# prints what was done. New inputs go to a corpus in the build tree, next to
# the fuzzer, so the kept seeds stay as they are. Exits non-zero when the
# fuzzer finds a fault, after printing its report and where the input is.
# Usage: run_fuzz.sh FUZZER SECONDS
set -euo pipefail
fuzzer=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$(dirname "$fuzzer")" && pwd)
mkdir -p "$out/corpus" "$out/artifacts"
log="$out/fuzz.log"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/" \
    "$out/corpus" "$here/corpus" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
operations=$(sed -n 's/^stat::operations_run: *//p' "$log")
corpus=$(find "$out/corpus" "$here/corpus" -type f | wc -l)
coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
echo "fuzz: ${runs:-?} sessions, ${operations:-?} operations in ${seconds} s (${speed:-?} sessions/s)," \
    "${coverage:-no coverage line}, corpus ${corpus} inputs"

if [ "$status" -ne 0 ]; then
    echo "FAIL: the fuzzer stopped with status $status; its report:"
    grep -v -E '^#[0-9]+' "$log" | tail -60
    echo "The input is in $out/artifacts/; once the fault is fixed, copy it into $here/corpus/."
fi
exit "$status"
