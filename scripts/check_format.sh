#!/usr/bin/env bash
# Fails on any C++ file of the repository that clang-format would change, and
# names each one; the files are checked side by side, many to a process.
# Usage: scripts/check_format.sh [clang-format binary]
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${1:-clang-format}
status=0
report=$(git ls-files -z --cached --others --exclude-standard '*.cpp' '*.hpp' |
    xargs -0 -n 32 -P "$(nproc 2>/dev/null || echo 2)" "$formatter" --style=file --dry-run -Werror 2>&1) ||
    status=$?
[ "$status" -eq 0 ] && { echo "format: every C++ file is formatted"; exit 0; }
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
# A formatter that fails for any other reason fails the check too, with its words.
[ -z "$unformatted" ] && { echo "$report"; echo "$formatter failed (status $status)"; exit 1; }
while read -r file; do echo "not formatted: $file (run: $formatter -i $file)"; done <<<"$unformatted"
exit 1
