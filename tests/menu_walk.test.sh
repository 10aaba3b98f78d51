#!/usr/bin/env bash
# Walks from the logo to a level and back out through the menus with a key
# script; the run must end by itself (EXIT) and the level must have shown.
set -euo pipefail
tumbrix=$1
keys=tests/fixtures/menus/logo-to-level-and-back.keys
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

timeout 120 "$tumbrix" --headless --save-dir "$work" --keys "$keys" \
    --shot "150:$work/level.png" --shot "230:$work/selection.png" --shot "280:$work/title.png"

for shot in level selection title; do
    file "$work/$shot.png" | grep -q 'PNG image data, 800 x 600' || { echo "no $shot screenshot"; exit 1; }
done
# The level frame is neither the level selection nor the title screen.
if cmp -s "$work/level.png" "$work/selection.png" || cmp -s "$work/level.png" "$work/title.png"; then
    echo "frame 150 does not show the level"
    exit 1
fi
echo "menu walk passed"
