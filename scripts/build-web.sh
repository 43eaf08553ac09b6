#!/usr/bin/env bash
# Builds the web page into one folder of static files (build-web/page by default):
# index.html, page.js, page.css, quintok.js, quintok.wasm. Installs Debian's
# emscripten when it is missing and we may. Usage: scripts/build-web.sh [BUILD_DIR]
# Serve it with: python3 -m http.server -d build-web/page 8000
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-web}

if ! command -v emcmake >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo -n"
    echo "Installing emscripten"
    $sudo apt-get install -y -q emscripten >/dev/null 2>&1 ||
        { $sudo apt-get update -q >/dev/null 2>&1 && $sudo apt-get install -y -q emscripten >/dev/null 2>&1; } ||
        { echo "emscripten could not be installed (apt-get install emscripten)"; exit 1; }
fi
# Debian's emscripten runs its JavaScript optimiser under node and finds its
# modules in Debian's folder; a node of another origin needs to be told.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

configure_log=$(mktemp)
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >"$configure_log" 2>&1 ||
    { cat "$configure_log"; rm -f "$configure_log"; exit 1; }
rm -f "$configure_log"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6  # a shared machine
cmake --build "$build_dir" -j "$jobs" --target quintok_page
echo "The page is in $build_dir/page"
