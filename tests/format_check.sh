#!/usr/bin/env bash
# Fails, naming each file, where a C++ source of the tree is not laid out as
# clang-format writes it. Usage: format_check.sh CLANG_FORMAT (from the root).
set -euo pipefail
clang_format=$1
if [[ ! -x $clang_format ]]; then
    echo "clang-format 14 is missing: bash scripts/deps.sh test installs it" >&2
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [[ ${#files[@]} -eq 0 ]]; then
    echo "no C++ file found under $(pwd)" >&2
    exit 1
fi
"$clang_format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"
