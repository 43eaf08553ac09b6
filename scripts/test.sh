#!/usr/bin/env bash
# Builds and runs every test: the unit and end-to-end tests in a normal build, the
# unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the two
# fuzzers for a short while over their seed corpus. Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${QUINTOK_FUZZ_SECONDS:-30}

# Installs Debian packages that a stage needs, when they are missing and we may.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo -n"
    echo "Installing ${missing[*]}"
    $sudo apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 ||
        { $sudo apt-get update -q >/dev/null 2>&1 && $sudo apt-get install -y -q "${missing[@]}" >/dev/null 2>&1; }
}

ensure_packages tmux || echo "tmux could not be installed: the end-to-end tests will say they are skipped"

summary=()
# --- stage: layers ---
scripts/check_layers.sh
scripts/check_layers_test.sh
summary+=("layers: every include points down; the check fails on every wrong form it is shown")

ensure_packages clang-format || echo "clang-format could not be installed"
command -v clang-format >/dev/null || { echo "the format check needs clang-format"; exit 1; }
scripts/check_format.sh
summary+=("format: every C++ file as clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1) writes it")

configure_and_build() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure -j "$jobs"
summary+=("normal build: unit and end-to-end tests passed")

# The Debian package holds the program, its manual page and the copyright file.
(cd build && cpack -G DEB >/dev/null)
package=$(ls build/quintok_*.deb)
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/quintok ./usr/share/man/man6/quintok.6 ./usr/share/doc/quintok/copyright; do
    grep -q " $file\$" <<<"$contents" || { echo "$package lacks $file"; echo "$contents"; exit 1; }
done
summary+=("Debian package $(basename "$package"): program, manual page and copyright file present")

configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUINTOK_SANITIZE=ON
# The engine's simulated games are left to the normal build: under the sanitizers
# they take minutes.
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE "e2e|strategy-sim"
summary+=("AddressSanitizer + UndefinedBehaviorSanitizer build: unit tests passed")

if ensure_packages clang libclang-rt-14-dev && command -v clang++ >/dev/null; then
    configure_and_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUINTOK_FUZZ=ON -DQUINTOK_SANITIZE=ON -DQUINTOK_TESTS=OFF
    for fuzzer in build-fuzz/*_fuzzer; do
        name=$(basename "$fuzzer" _fuzzer)
        work=$(mktemp -d)
        "$fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$work" "fuzz/corpus/$name" \
            >"build-fuzz/$name.log" 2>&1 || { cat "build-fuzz/$name.log"; exit 1; }
        rm -rf "$work"
        summary+=("fuzzer $name: no failure in ${fuzz_seconds}s ($(grep -o 'Done [0-9]* runs' "build-fuzz/$name.log" || echo 'runs not reported'))")
    done
else
    summary+=("fuzzers skipped: clang with libFuzzer is not available (their checks ran in the unit suite)")
fi

echo
echo "Summary:"
printf '  %s\n' "${summary[@]}"
