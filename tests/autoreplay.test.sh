#!/bin/bash
# The replay tool on a one-screen level: the sheep is walked into the right
# wall first and only then back left to the chick and the door. The tool
# must tap up only where a play of the whole plan asks for it (the door, not
# the wall it stood against before it turned), write a replay that finishes
# the level, and say so loudly when a plan cannot finish it.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tool=tools/replays/autoreplay.py
level=tests/fixtures/autoreplay/turn_back.txt
export TMPDIR=$work

"$tool" "$tumbrix" "$level" "R60 L160" "$work/back.replay" > "$work/out.txt"
grep -q "finished in 225 frames with 1 of 1 chicks" "$work/out.txt"
keys=$(grep -v '^#' "$work/back.replay" | tr '\n' '|')
[ "$keys" = "21 right|81 left|225 left up|" ] || { echo "keys: $keys"; exit 1; }
"$tumbrix" --replay "$work/back.replay" --save-dir "$work" > "$work/run.txt"
grep -q '"endReason":2' "$work/run.txt" || { cat "$work/run.txt"; exit 1; }

# Against the wall the jump cannot help and the door is never reached: the
# tool fails, but keeps the replay with its one try, to be extended by hand.
if "$tool" "$tumbrix" "$level" "R100" "$work/wall.replay" 2> "$work/err.txt"; then
    echo "an unfinished plan passed"
    exit 1
fi
grep -q "not finished" "$work/err.txt"
grep -q "^63 right up$" "$work/wall.replay"
