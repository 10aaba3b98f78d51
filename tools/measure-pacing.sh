#!/usr/bin/env bash
# Measures the real game window under Xvfb: the CPU the game uses over 10
# seconds (a busy wait would use a whole core) and the median frame period
# (it should be 20 ms).
#   tools/measure-pacing.sh [path/to/tumbrix] [extra game options]
# MEASURE_KEYS="space Return Return" presses those keys (xdotool) first, one
# every two seconds, to measure another screen than the title: that example
# goes on to the level selection and into the first level. MEASURE_SCREEN=1920x1080
# sizes the display (default 800x600), e.g. for full screen in each --scale mode.
set -euo pipefail
tumbrix=${1:-build/tumbrix}
shift || true
seconds=${MEASURE_SECONDS:-10}
work=$(mktemp -d)
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tools/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "${MEASURE_SCREEN:-800x600}"
DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} TUMBRIX_FRAME_LOG="$work/frames" \
    "$tumbrix" --save-dir "$work" "$@" &
game=$!
sleep 3  # past loading
# shellcheck disable=SC2086 # the keys are a list of words
press_keys ${MEASURE_KEYS:-}

clk=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(cpu)
lines_before=$(wc -l <"$work/frames")
sleep "$seconds"
after=$(cpu)
kill -0 $game || { echo "the game stopped"; exit 1; }
lines_after=$(wc -l <"$work/frames")

awk -v b="$before" -v a="$after" -v clk="$clk" -v s="$seconds" \
    'BEGIN { printf "cpu: %.1f%% of one core over %d s\n", 100 * (a - b) / clk / s, s }'
sed -n "$((lines_before + 1)),${lines_after}p" "$work/frames" |
    awk 'NR > 1 { print ($1 - prev) / 1000.0 } { prev = $1 }' | sort -n |
    awk '{ v[NR] = $1 } END {
        printf "frames: %d, median period %.3f ms, 5th %.3f ms, 95th %.3f ms, max %.3f ms\n",
               NR, v[int(NR / 2) + 1], v[int(NR * 0.05) + 1], v[int(NR * 0.95)], v[NR] }'
