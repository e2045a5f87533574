#!/usr/bin/env bash
# The program as a whole process, under a real X server (Xvfb), against the
# floors built beside it: baseline_window (as many plain Qt widgets as the
# program's, no logic), minimal_window with one label of text, and
# minimal_window empty (one bare Qt window).
#   start-up  launch until the window is mapped, and until it is painted
#             (a chosen pixel shows the colour the program paints there);
#   memory    peak resident set size over the run;
#   idle      CPU time and sleeps of all threads over a stretch with the
#             window open and untouched.
# Runs of the four programs are interleaved, their order rotating; medians
# and ratios are printed as a Markdown table.
#
# Usage: benchmarks/process_startup.sh [BUILD_DIR] [--runs N] [--idle-runs M] [--idle-seconds S]
#   BUILD_DIR     a build of this tree with the benchmarks (default: build/default)
#   --runs N      start-up runs of each program (default 10)
#   --idle-runs M idle measures of each program (default 3; 0 skips them)
#   --idle-seconds S  length of one idle measure (default 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build="$root/build/default"
runs=10
idle_runs=3
idle_seconds=10
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --idle-runs) idle_runs=$2; shift 2 ;;
    --idle-seconds) idle_seconds=$2; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) build=$(cd "$1" && pwd); shift ;;
    esac
done

probe="$build/benchmarks/startup_probe"
declare -A program=(
    [memoires]="$build/app/memoires"
    [baseline]="$build/benchmarks/baseline_window"
    [label]="$build/benchmarks/minimal_window"
    [minimal]="$build/benchmarks/minimal_window"
)
declare -A arguments=([label]="Mem1")
# Where each one's first frame shows, in window coordinates, and its colour
# there: the top-left pixel of the red "R" label for the two schematics, a
# pixel of the face, away from the label, for the minimal windows.
declare -A pixel=(
    [memoires]="8 2 ff0000"
    [baseline]="8 2 ff0000"
    [label]="100 100 efefef"
    [minimal]="100 100 efefef"
)
names=(memoires baseline label minimal)
for file in "$probe" "${program[@]}"; do
    [ -x "$file" ] || { echo "missing $file: build the tree first (cmake --build $build)" >&2; exit 1; }
done

bash "$root/scripts/deps.sh" bench

work=$(mktemp -d)
cleanup() {
    if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3. No window manager:
# windows keep their own size, and nothing else draws or polls.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

measure() { # file name [probe options...]: one run, its line of key=value appended to file
    local file=$1 name=$2
    shift 2
    local line
    # shellcheck disable=SC2086 # the pixel is three words, the arguments a list
    if ! line=$("$probe" "$@" ${pixel[$name]} "${program[$name]}" ${arguments[$name]:-} 2>>"$work/log"); then
        echo "the run of $name failed:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    echo "$name $line" >>"$file"
}

# One discarded run each: the first start of a program reads its libraries
# and fonts from disk; the runs measured all find them in the page cache.
for name in "${names[@]}"; do measure "$work/warm-up" "$name" --settle 0.2; done

for ((i = 0; i < runs; i++)); do
    for ((j = 0; j < ${#names[@]}; j++)); do
        measure "$work/start-up" "${names[(i + j) % ${#names[@]}]}" --settle 1
    done
done
for ((i = 0; i < idle_runs; i++)); do
    for ((j = 0; j < ${#names[@]}; j++)); do
        measure "$work/idle" "${names[(i + j) % ${#names[@]}]}" --settle 1 --idle "$idle_seconds"
    done
done

median() { # file name key: the median of that key over the name's runs, empty if none
    [ -f "$1" ] || return 0
    grep "^$2 " "$1" | tr ' ' '\n' | sed -n "s/^$3=//p" | sort -g |
        awk '{v[NR] = $1} END {if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a != "" && b > 0) printf "%.2f", a / b; else print "-"}'; }

echo
echo "Medians of $runs start-up runs (and $idle_runs idle measures of ${idle_seconds} s) per program, on $(nproc) cores:"
echo
echo "| figure | memoires | baseline_window | minimal_window + label | minimal_window | memoires / baseline | memoires / minimal |"
echo "| --- | --- | --- | --- | --- | --- | --- |"
row() { # label file key
    local m b l n
    m=$(median "$2" memoires "$3")
    b=$(median "$2" baseline "$3")
    l=$(median "$2" label "$3")
    n=$(median "$2" minimal "$3")
    [ -n "$m" ] || return 0
    echo "| $1 | $m | $b | $l | $n | $(ratio "$m" "$b") | $(ratio "$m" "$n") |"
}
row "launch to window mapped (ms)" "$work/start-up" map_ms
row "launch to first frame painted (ms)" "$work/start-up" paint_ms
row "peak resident memory (kB)" "$work/start-up" peak_rss_kb
row "idle CPU time, scheduler (ms per ${idle_seconds} s)" "$work/idle" idle_cpu_ms
row "idle CPU time, utime+stime (ms per ${idle_seconds} s)" "$work/idle" idle_ticks_ms
row "idle sleeps, all threads (per ${idle_seconds} s)" "$work/idle" idle_wakeups
