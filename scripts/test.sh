#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once under AddressSanitizer
# and UndefinedBehaviorSanitizer. Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build
run_suite build-sanitize -DQUINTOK_SANITIZE=ON
echo "All tests passed: normal build and AddressSanitizer + UndefinedBehaviorSanitizer build."
