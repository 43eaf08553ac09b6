#!/usr/bin/env bash
# Builds and runs every test: the unit and end-to-end tests in a normal build, the
# unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the two
# fuzzers side by side for a short while over their seed corpus, in the background
# meanwhile. Each stage builds only what it runs. Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${QUINTOK_FUZZ_SECONDS:-30}
# Here a skipped end-to-end test is a failure: flow control and SIGPIPE are caught
# only there.
export QUINTOK_E2E_REQUIRED=1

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

summary=()
started=$SECONDS
stage_started=$SECONDS
# Marks the start of a stage; its summary line gets the seconds it took.
stage() {
    echo
    echo "=== $1 ==="
    stage_started=$SECONDS
}
passed() {
    summary+=("$1 ($((SECONDS - stage_started)) s)")
}

configure() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
}

# --- stage: layers ---
stage "layers"
scripts/check_layers.sh
scripts/check_layers_test.sh
passed "layers: every include points down; the check fails on every wrong form it is shown"

# --- stage: format ---
stage "format"
ensure_packages clang-format || echo "clang-format could not be installed"
command -v clang-format >/dev/null || { echo "the format check needs clang-format"; exit 1; }
scripts/check_format.sh
passed "format: every C++ file as clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1) writes it"

# Every package a stage needs, before the stages run side by side.
ensure_packages tmux || echo "tmux could not be installed: the end-to-end tests will fail"
ensure_packages clang libclang-rt-14-dev || echo "clang with libFuzzer could not be installed"

# --- stage: fuzzers (started here, in the background; joined at the end) ---
# The fuzz build and the two fuzzers, side by side and at a lower priority, run while
# the other stages do; their output waits in build-fuzz/stage.log.
fuzz_stage() {
    local began=$SECONDS
    renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true
    : >build-fuzz/summary.txt
    if ! { dpkg -s libclang-rt-14-dev >/dev/null 2>&1 && command -v clang++ >/dev/null; }; then
        echo "fuzzers skipped: clang with libFuzzer is not available (their checks ran in the unit suite)" >build-fuzz/summary.txt
        return 0
    fi
    configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUINTOK_FUZZ=ON -DQUINTOK_SANITIZE=ON -DQUINTOK_TESTS=OFF
    local fuzzers=() pids=() source name failed=0 i work
    for source in fuzz/*_fuzzer.cpp; do fuzzers+=("$(basename "$source" .cpp)"); done
    cmake --build build-fuzz -j "$jobs" --target "${fuzzers[@]}"
    work=$(mktemp -d)
    for name in "${fuzzers[@]}"; do
        name=${name%_fuzzer}
        mkdir "$work/$name"
        "build-fuzz/${name}_fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=0 \
            "$work/$name" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!fuzzers[@]}"; do
        name=${fuzzers[$i]%_fuzzer}
        if wait "${pids[$i]}"; then
            echo "fuzzer $name: no failure in ${fuzz_seconds}s ($(grep -o 'Done [0-9]* runs' "build-fuzz/$name.log" || echo 'runs not reported'))" >>build-fuzz/summary.txt
        else
            cat "build-fuzz/$name.log"
            failed=1
        fi
    done
    rm -rf "$work"
    echo "fuzzers: built and run side by side in the background ($((SECONDS - began)) s)" >>build-fuzz/summary.txt
    return $failed
}
mkdir -p build-fuzz
fuzz_stage >build-fuzz/stage.log 2>&1 &
fuzz_pid=$!
trap '[ -z "$fuzz_pid" ] || kill "$fuzz_pid" 2>/dev/null || true' EXIT

# --- stage: normal build ---
stage "normal build"
# Optimised as a release is, without debug information, which would cost a third
# of the build's time and serve no one here.
configure build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
cmake --build build -j "$jobs"
cmake -DBUILD_DIR=build -P scripts/check_test_timeouts.cmake
ctest --test-dir build --output-on-failure -j "$jobs"
passed "normal build: unit, simulated-play and end-to-end tests passed, each with a time limit"

# --- stage: Debian package ---
stage "Debian package"
# The package holds the program, its manual page and the copyright file.
(cd build && cpack -G DEB >/dev/null)
package=$(ls build/quintok_*.deb)
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/quintok ./usr/share/man/man6/quintok.6 ./usr/share/doc/quintok/copyright; do
    grep -q " $file\$" <<<"$contents" || { echo "$package lacks $file"; echo "$contents"; exit 1; }
done
passed "Debian package $(basename "$package"): program, manual page and copyright file present"

# --- stage: sanitizers ---
stage "sanitizers"
# Only the unit tests: the end-to-end tests and the benchmarks are left to the
# normal build, and so are the engine's simulated games, which under the sanitizers
# take minutes.
configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUINTOK_SANITIZE=ON
cmake --build build-sanitize -j "$jobs" --target quintok_tests
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L '^(unit|realtime)$'
passed "AddressSanitizer + UndefinedBehaviorSanitizer build: unit tests passed"

# --- stage: fuzzers (joined) ---
stage "fuzzers"
if wait "$fuzz_pid"; then
    fuzz_status=0
else
    fuzz_status=$?
fi
fuzz_pid=""
cat build-fuzz/stage.log
[ "$fuzz_status" -eq 0 ] || { echo "the fuzzers failed"; exit 1; }
mapfile -t fuzz_lines <build-fuzz/summary.txt
summary+=("${fuzz_lines[@]}")

echo
echo "Summary ($((SECONDS - started)) s in all):"
printf '  %s\n' "${summary[@]}"
