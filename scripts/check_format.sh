#!/usr/bin/env bash
# Fails on any C++ file of the repository that clang-format would change, and
# names each one. Usage: scripts/check_format.sh [clang-format binary]
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${1:-clang-format}
status=0
while IFS= read -r file; do
    if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
        echo "not formatted: $file (run: $formatter -i $file)"
        status=1
    fi
done < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.hpp')
[ $status -eq 0 ] && echo "format: every C++ file is formatted"
exit $status
