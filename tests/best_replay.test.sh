#!/bin/bash
# Playing through the menus keeps the replay of a level's best run beside
# the save file, and --record keeps every run; played back, the best replay
# ends with the very time the record holds.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Logo, PLAY, level 1; its finishing keys (play starts at frame 80, the
# replay's frame 21); Esc on the result panel and in the level selection;
# EXIT on the title screen.
# The menu keys after the level follow the replay's last line, however long
# the level's replay is.
last=$(grep -v '^#' tests/replays/level1.replay | awk 'NF { f = $1 } END { print f + 59 }')
{
    printf '1 space\n5\n20 enter\n22\n60 enter\n62\n'
    grep -v '^#' tests/replays/level1.replay | awk '{ $1 = $1 + 59; print }'
    for step in "100 esc" 102 "140 esc" 142 "200 down" 202 "204 down" 206 "208 down" 210 \
        "212 enter" 214; do
        read -r at key <<<"$step"
        echo "$((last + at)) $key"
    done
} > "$work/keys"
mkdir "$work/save"
timeout 120 "$tumbrix" --headless --save-dir "$work/save" --keys "$work/keys" --frames $((last + 400)) \
    --record "$work/runs.replay"

best=$work/save/replays/level01-best.replay
cmp "$best" "$work/runs-001.replay"
[ ! -e "$work/runs-002.replay" ] || { echo "a second run was recorded"; exit 1; }
grep -q '^#! state [0-9a-f]\{16\}$' "$best" || { echo "no generator state in $best"; exit 1; }
"$tumbrix" --replay "$best" --save-dir "$work/elsewhere" > "$work/summary"
python3 - "$work" <<'PY'
import json, struct, sys
work = sys.argv[1]
summary = json.loads(open(f"{work}/summary").read().strip().splitlines()[-1])
save = open(f"{work}/save/levels.dat", "rb").read()
marker, time = save[10], struct.unpack("<i", save[11:15])[0]
assert marker == 231 and summary["endReason"] == 2, (marker, summary)
assert summary["levelTime"] == time, (summary, time)
PY
echo ok
