#!/usr/bin/env bash
# Walks from the logo to a level and back out through the menus with a key
# script: the run must end by itself through EXIT, and the frame shot in the
# middle must be level 1 being played.
set -euo pipefail
tumbrix=$1
keys=tests/fixtures/menus/logo-to-level-and-back.keys
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

timeout 120 "$tumbrix" --headless --save-dir "$work" --keys "$keys" --trace "$work/trace.jsonl" \
    --shot "150:$work/level.png" --shot "230:$work/selection.png"

for shot in level selection; do
    file "$work/$shot.png" | grep -q 'PNG image data, 800 x 600' || { echo "no $shot screenshot"; exit 1; }
done
grep -q '^{"frame":150,"level":1,"playing":-1,' "$work/trace.jsonl" ||
    { echo "frame 150 is not level 1 being played"; exit 1; }
grep -q '^{"frame":230,"level":0,' "$work/trace.jsonl" ||
    { echo "frame 230 is not back in the menus"; exit 1; }
cmp -s "$work/level.png" "$work/selection.png" && { echo "the level and the menu look the same"; exit 1; }
# EXIT is confirmed in frame 312: no frame of the walk ends after it.
[ "$(tail -n 1 "$work/trace.jsonl" | grep -o '"frame":[0-9]*')" = '"frame":311' ] ||
    { echo "the walk did not end through EXIT"; exit 1; }
tail -n 1 "$work/trace.jsonl" | grep -q '"droppedFrames":0,' ||
    { echo "a screen dropped frames on the walk"; exit 1; }
echo "menu walk passed"
