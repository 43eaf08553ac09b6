#!/usr/bin/env bash
# Builds and runs every test: the simulated-play and end-to-end tests in a normal
# build, the Debian package with lintian's check and a game of the packaged program,
# the web page in headless Chromium, the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the two fuzzers side by side for a short while over
# their seed corpus. The package's, the web page's, the sanitizers' and the fuzzers'
# builds run in the background meanwhile; each stage builds only what it runs.
# Usage: scripts/test.sh [STAGE...]
#   STAGE: layers format build package web unit fuzz (all of them when none is named)
#   build: the normal build's simulated-play and end-to-end tests; unit: the unit
#   tests under the sanitizers. The package's stage builds the normal build too.
set -euo pipefail
cd "$(dirname "$0")/.."
all_stages=(layers format build package web unit fuzz)
selected=("$@")
[ ${#selected[@]} -eq 0 ] && selected=("${all_stages[@]}")
for name in "${selected[@]}"; do
    [[ " ${all_stages[*]} " == *" $name "* ]] ||
        { echo "unknown stage $name; usage: scripts/test.sh [${all_stages[*]}]" >&2; exit 2; }
done
want() { [[ " ${selected[*]} " == *" $1 "* ]]; }
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${QUINTOK_FUZZ_SECONDS:-30}
# Here a skipped end-to-end test is a failure: flow control and SIGPIPE are caught
# only there.
export QUINTOK_E2E_REQUIRED=1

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

# Runs a stage's function in the background, its output kept in build-NAME/stage.log
# until join_background NAME shows it and fails if the stage did. Each runs in a
# process group of its own (job control on while it starts), so that everything it
# started, builds and fuzzers included, can be ended with it.
background_groups=()
background() {
    local name=$1; shift
    mkdir -p "build-$name"
    set -m
    "$@" >"build-$name/stage.log" 2>&1 &
    set +m
    background_groups+=($!)
    eval "background_pid_${name}=$!"
}
join_background() {
    local name=$1 pid_variable="background_pid_$1" status=0
    wait "${!pid_variable}" || status=$?
    cat "build-$name/stage.log"
    [ "$status" -eq 0 ] || { echo "the $name stage failed"; exit 1; }
}
# A run that fails or is interrupted ends every stage's group in the background,
# joined or not: nothing it started is left running.
end_background() {
    local group
    for group in "${background_groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
}
trap end_background EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- stage: layers ---
if want layers; then
    stage "layers"
    scripts/check_layers.sh
    scripts/check_layers_test.sh
    passed "layers: every include points down; the check fails on every wrong form it is shown"
fi

# --- stage: format ---
if want format; then
    stage "format"
    ensure_packages clang-format || echo "clang-format could not be installed"
    command -v clang-format >/dev/null || { echo "the format check needs clang-format"; exit 1; }
    scripts/check_format.sh
    passed "format: every C++ file as clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1) writes it"
fi

# Every package a stage needs, before the stages run side by side. The tests and
# benchmarks are built only when asked; GoogleTest is theirs alone.
ensure_packages tmux || echo "tmux could not be installed: the end-to-end tests will fail"
ensure_packages ncurses-term || echo "ncurses-term could not be installed: the terminal-type tests of putty and others will fail"
ensure_packages xterm xvfb libglib2.0-bin || echo "xterm, Xvfb or gio could not be installed: the desktop entry's test will fail"
ensure_packages googletest libgtest-dev libgmock-dev || echo "GoogleTest could not be installed"
ensure_packages dpkg-dev || echo "dpkg-dev could not be installed"
ensure_packages lintian || echo "lintian could not be installed"
ensure_packages clang libclang-rt-14-dev || echo "clang with libFuzzer could not be installed"
ensure_packages ccache || echo "ccache could not be installed: the package's build compiles the game again"
ensure_packages emscripten chromium || echo "emscripten or chromium could not be installed"
command -v npm >/dev/null || ensure_packages nodejs npm || echo "node and npm could not be installed"

# The normal and the package build compile the game with the same flags: through
# ccache (a cache of this tree's own, in build-ccache) the package's build takes the
# normal build's objects instead of compiling them again.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_DIR=$PWD/build-ccache CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi


# --- stage: fuzzers (started here, in the background; joined at the end) ---
# The fuzz build and the two fuzzers, side by side and at a lower priority, run while
# the other stages do.
fuzz_stage() {
    local began=$SECONDS
    renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true
    : >build-fuzz/summary.txt
    if ! { dpkg -s libclang-rt-14-dev >/dev/null 2>&1 && command -v clang++ >/dev/null; }; then
        echo "fuzzers skipped: clang with libFuzzer is not available (their checks ran in the unit suite)" >build-fuzz/summary.txt
        return 0
    fi
    # Line tables are debug information enough for a crash's report.
    configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DQUINTOK_FUZZ=ON -DQUINTOK_SANITIZE=ON \
        -DQUINTOK_TESTS=OFF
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
want fuzz && background fuzz fuzz_stage

# --- stage: sanitizers' build (in the background; its tests run after the normal build's) ---
# The unit tests run here, and only here: under AddressSanitizer and
# UndefinedBehaviorSanitizer they catch all they would catch in a plain build and
# more, and building them twice was the command's largest cost. The end-to-end tests
# and the benchmarks are left to the normal build, and so are the engine's simulated
# games, which under the sanitizers take minutes. Line tables are debug information
# enough for their reports. Built with clang where it is (the fuzzers need it), which
# compiles the tests in half the time GCC takes; the normal build and the package
# are GCC's. The tests run in a few processes, each a share of them: a sanitized
# process is slow to start, and each builds the strategy table its tests share.
sanitizer_compiler=() sanitizer_compiler_name=GCC
if command -v clang++ >/dev/null && dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
    sanitizer_compiler=(-DCMAKE_CXX_COMPILER=clang++) sanitizer_compiler_name=clang
fi
sanitizer_build() {
    renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true
    configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DQUINTOK_SANITIZE=ON -DQUINTOK_TESTS=ON -DQUINTOK_TEST_SHARDS=$((jobs * 2)) \
        "${sanitizer_compiler[@]}" "${launcher[@]}"
    cmake --build build-sanitize -j "$jobs" --target quintok_tests
}
want unit && background sanitize sanitizer_build

# ---- web page's build: the game built with emscripten (in the background; its browser tests run later) ----
# Debian's emscripten and chromium (installed above) and the puppeteer-core pinned
# in tests/web/ (npm ci) when it is missing.
web_build() {
    renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true
    scripts/build-web.sh build-web
    if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
        (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    fi
}
want web && background web web_build
# ---- end of the web page's build ----

# --- stage: normal build ---
# Built as the package is, so that the package's build shares its objects: -O2 as
# Debian builds its packages, without debug information, which would cost a third
# of the build's time and serve no one here. The game, the tests of the real
# program and of whole simulated games, and the benchmarks, which only have to
# build; the unit tests are the sanitizers' stage's.
release_flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
if want build || want package; then
    want build && stage "normal build"
    configure build "${release_flags[@]}" -DQUINTOK_TESTS=ON -DQUINTOK_BENCHMARKS=ON "${launcher[@]}"
    cmake --build build -j "$jobs" --target quintok quintok_installed_layout quintok_e2e_tests \
        quintok_strategy_sim_tests quintok_benchmarks
fi

# --- stage: Debian package (in the background once the normal build is done) ---
# The Debian package, from a build of the game alone as installed (GoogleTest kept
# out of sight, to show that the game needs none). Its maintainer is whoever runs
# this, from DEBEMAIL or git; where neither is set (a bare CI machine) the package
# is signed with a label that names itself a test build at an address that cannot
# exist (.invalid), only so that lintian can check the rest.
# The building and linting go at a lower priority; the game of the packaged program
# at the normal one, as the end-to-end tests do.
package_stage() {
    local began=$SECONDS
    configure build-package "${release_flags[@]}" -DQUINTOK_INSTALLED_LAYOUT=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "${launcher[@]}"
    nice -n 10 cmake --build build-package -j "$jobs"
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
    echo "Debian package $(basename "$deb"), maintainer $(dpkg-deb -f "$deb" Maintainer)$maintainer_note: program in /usr/games, manual page, changelog, copyright, desktop entry and icon present" >build-package/summary.txt

    command -v lintian >/dev/null || { echo "the package check needs lintian"; exit 1; }
    lintian_output=$(nice -n 10 lintian --fail-on error,warning "$deb" 2>&1) || { echo "$lintian_output"; exit 1; }
    lintian_output=$(grep -v '^running with root privileges' <<<"$lintian_output" || true)
    echo "lintian $(lintian --version | grep -o '[0-9][0-9.]*' | head -1): no error, no warning${lintian_output:+ ($lintian_output)}" >>build-package/summary.txt

    # The packaged program keeps its scores in the user's data folder: a game played
    # from / records there.
    local unpacked expected_path actual_path
    unpacked=$(mktemp -d)
    dpkg-deb -x "$deb" "$unpacked"
    expected_path="$unpacked/home/.local/share/quintok/QUINTOK.DAT"
    actual_path=$(env -u XDG_DATA_HOME -u QUINTOK_SCORES HOME="$unpacked/home" "$unpacked/usr/games/quintok" --scores-path)
    [ "$actual_path" = "$expected_path" ] || { echo "the packaged game keeps its scores in $actual_path, not $expected_path"; exit 1; }
    QUINTOK_INSTALLED_EXECUTABLE="$unpacked/usr/games/quintok" build/quintok_e2e_tests \
        --gtest_filter='*AnInstalledGame*' >build-package/installed_game.log 2>&1 ||
        { cat build-package/installed_game.log; exit 1; }
    rm -rf "$unpacked"
    echo "packaged program: a game played from / recorded its score in the user's data folder" >>build-package/summary.txt
    echo "package stage: built, checked, linted and played in the background ($((SECONDS - began)) s)" >>build-package/summary.txt
}
want package && background package package_stage

if want build; then
    cmake -DBUILD_DIR=build -DLABELS='^(e2e|strategy-sim)$' -P scripts/check_test_timeouts.cmake
    # The end-to-end tests spend their time waiting for the program's screens in tmux,
    # not computing: more of them at once than there are cores, beside the rest.
    e2e_jobs=$((jobs > 6 ? jobs : 6))
    background e2e ctest --test-dir build --output-on-failure -j "$e2e_jobs" -L '^e2e$'
    ctest --test-dir build --output-on-failure -j "$jobs" -L '^strategy-sim$'
    join_background e2e
    tests/xterm/window_fit_test.sh build/quintok
    passed "normal build: simulated-play and end-to-end tests passed, each with a time limit; the desktop entry's game in xterm under Xvfb"
fi

# --- stage: Debian package (joined) ---
if want package; then
    stage "Debian package"
    join_background package
    mapfile -t package_lines <build-package/summary.txt
    summary+=("${package_lines[@]}")
fi


# ---- web page: its build joined, the page played in headless Chromium ----
# tests/web/ holds the tests.
if want web; then
    stage "web page"
    join_background web
    (cd tests/web && QUINTOK_PAGE_DIR="$PWD/../../build-web/page" node --test --test-concurrency=1 .)
    passed "web page: built with emscripten $(emcc --version | grep -o '[0-9]*\.[0-9]*\.[0-9]*' | head -1), browser tests passed in Chromium $(chromium --version 2>/dev/null | grep -o '[0-9][0-9.]*' | head -1)"
fi
# ---- end of the web page ----

# --- stage: sanitizers (their build joined) ---
if want unit; then
    stage "sanitizers"
    join_background sanitize
    cmake -DBUILD_DIR=build-sanitize -DLABELS='^(unit|realtime)$' -P scripts/check_test_timeouts.cmake
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L '^(unit|realtime)$'
    passed "AddressSanitizer + UndefinedBehaviorSanitizer build ($sanitizer_compiler_name): unit tests passed in $((jobs * 2)) shares, each with a time limit"
fi

# --- stage: fuzzers (joined) ---
if want fuzz; then
    stage "fuzzers"
    join_background fuzz
    mapfile -t fuzz_lines <build-fuzz/summary.txt
    summary+=("${fuzz_lines[@]}")
fi

echo
echo "Summary ($((SECONDS - started)) s in all):"
printf '  %s\n' "${summary[@]}"
