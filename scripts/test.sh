#!/usr/bin/env bash
# Builds and runs every test: the unit and end-to-end tests in a normal build, the
# Debian package with lintian's check and a game of the packaged program, the unit
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the two fuzzers
# for a short while over their seed corpus. Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${QUINTOK_FUZZ_SECONDS:-30}

# Installs Debian packages that a stage needs, when they are missing and we may.
ensure_packages() {
    local missing=() package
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
scripts/check_layers.sh
summary+=("layers: every include points down")

ensure_packages clang-format || echo "clang-format could not be installed"
command -v clang-format >/dev/null || { echo "the format check needs clang-format"; exit 1; }
scripts/check_format.sh
summary+=("format: every C++ file as clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1) writes it")

configure_and_build() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# The tests and benchmarks are built only when asked; GoogleTest is theirs alone.
ensure_packages googletest libgtest-dev libgmock-dev || echo "GoogleTest could not be installed"
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTOK_TESTS=ON -DQUINTOK_BENCHMARKS=ON
ctest --test-dir build --output-on-failure -j "$jobs"
summary+=("normal build: unit and end-to-end tests passed")

# The Debian package, from a build of the game alone as installed (GoogleTest kept
# out of sight, to show that the game needs none). Its maintainer is whoever runs
# this, from DEBEMAIL or git; where neither is set (a bare CI machine) the package
# is signed with a label that names itself a test build at an address that cannot
# exist (.invalid), only so that lintian can check the rest.
ensure_packages dpkg-dev || echo "dpkg-dev could not be installed"
configure_and_build build-package -DCMAKE_BUILD_TYPE=Release -DQUINTOK_INSTALLED_LAYOUT=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
rm -f build-package/quintok_*.deb
maintainer_note=""
if [ -z "${DEBEMAIL:-}" ] && [ -z "$(git config user.email 2>/dev/null || true)" ]; then
    export DEBFULLNAME="Quintok test build not for distribution" DEBEMAIL="test-build@quintok.invalid"
    maintainer_note=" (no DEBEMAIL or git identity: signed as a test build)"
fi
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/quintok_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/quintok ./usr/share/man/man6/quintok.6.gz ./usr/share/doc/quintok/copyright \
    ./usr/share/doc/quintok/changelog.gz ./usr/share/applications/quintok.desktop \
    ./usr/share/icons/hicolor/scalable/apps/quintok.svg; do
    grep -q " $file\$" <<<"$contents" || { echo "$deb lacks $file"; echo "$contents"; exit 1; }
done
summary+=("Debian package $(basename "$deb"), maintainer $(dpkg-deb -f "$deb" Maintainer)$maintainer_note: program in /usr/games, manual page, changelog, copyright, desktop entry and icon present")

ensure_packages lintian || echo "lintian could not be installed"
command -v lintian >/dev/null || { echo "the package check needs lintian"; exit 1; }
lintian_output=$(lintian --fail-on error,warning "$deb" 2>&1) || { echo "$lintian_output"; exit 1; }
lintian_output=$(grep -v '^running with root privileges' <<<"$lintian_output" || true)
summary+=("lintian $(lintian --version | grep -o '[0-9][0-9.]*' | head -1): no error, no warning${lintian_output:+ ($lintian_output)}")

# The packaged program keeps its scores in the user's data folder: a game played
# from / records there.
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
expected_path="$unpacked/home/.local/share/quintok/QUINTOK.DAT"
actual_path=$(env -u XDG_DATA_HOME -u QUINTOK_SCORES HOME="$unpacked/home" "$unpacked/usr/games/quintok" --scores-path)
[ "$actual_path" = "$expected_path" ] || { echo "the packaged game keeps its scores in $actual_path, not $expected_path"; exit 1; }
QUINTOK_INSTALLED_EXECUTABLE="$unpacked/usr/games/quintok" build/quintok_e2e_tests \
    --gtest_filter='*AnInstalledGame*' >build-package/installed_game.log 2>&1 ||
    { cat build-package/installed_game.log; exit 1; }
rm -rf "$unpacked"
if grep -q '\[  SKIPPED \]' build-package/installed_game.log; then
    summary+=("packaged program: scores in the user's data folder; its game from / skipped (no tmux)")
else
    summary+=("packaged program: a game played from / recorded its score in the user's data folder")
fi

configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUINTOK_SANITIZE=ON -DQUINTOK_TESTS=ON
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
