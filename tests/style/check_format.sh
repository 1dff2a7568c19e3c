#!/usr/bin/env bash
# Every C++ file of the project is laid out as .clang-format says: clang-format changes nothing.
# Each place it would change is named with its file and line. To lay them all out:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
# Usage: check_format.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: check_format.sh SOURCE_DIR}"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    grep -A1 'error:' <<<"$report" | head -60 >&2
    echo "format: the places above differ from .clang-format" >&2
    exit 1
fi
echo "format: all ${#files[@]} C++ files as .clang-format lays them out"
