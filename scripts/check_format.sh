#!/usr/bin/env bash
# Fails on any C++ file of the repository that clang-format would change, and
# names each one; the files are checked side by side.
# Usage: scripts/check_format.sh [clang-format binary]
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${1:-clang-format}
unformatted=$(git ls-files -z --cached --others --exclude-standard '*.cpp' '*.hpp' |
    xargs -0 -n 8 -P "$(nproc 2>/dev/null || echo 2)" sh -c '
        formatter=$1; shift
        for file; do
            "$formatter" --style=file "$file" | cmp -s - "$file" ||
                echo "not formatted: $file (run: $formatter -i $file)"
        done' sh "$formatter" | sort)
[ -z "$unformatted" ] && { echo "format: every C++ file is formatted"; exit 0; }
echo "$unformatted"
exit 1
