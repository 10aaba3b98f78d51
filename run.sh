#!/usr/bin/env bash
# Tumbrix in one command on a fresh Debian 12 machine:
#   ./run.sh play [game options]   install what is missing, build, start the game
#   ./run.sh test                  install what is missing, build, run every test
#   ./run.sh package               install what is missing, build, make the .deb
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-play}
[ $# -gt 0 ] && shift

bash scripts/deps.sh
build=${TUMBRIX_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBRIX_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$what" in
    play) exec "$build/tumbrix" "$@" ;;
    test) exec ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900 ;;
    package) cd "$build" && exec cpack -G DEB ;;
    *) echo "usage: ./run.sh play|test|package" >&2; exit 2 ;;
esac
