#!/bin/bash
# A pause freezes the level: the same replay played with a pause in the
# middle gives, frame for frame, the same trace and the same result as without
# one, level time included, once the keys after the pause wait for it. The
# frames shown paused are the last frame, dimmed.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" tests/replays/level5.replay <<'PY'
import sys
work, source = sys.argv[1], sys.argv[2]
header, steps = [], []
for line in open(source):
    if line.startswith("#!"):
        header.append(line)
    elif line.strip():
        frame, *keys = line.split()
        steps.append((int(frame), keys))

def held(frame):
    keys = []
    for f, k in steps:
        if f > frame:
            break
        keys = k
    return keys

# Pressed at frame 100, released, pressed again at 110: frames 100 to 110 are
# shown paused, so every later key step comes 11 frames later.
start, again, shift = 100, 110, 11
paused = [(f, k) for f, k in steps if f < start]
paused += [(start, held(start) + ["p"]), (start + 1, held(start)),
           (again, held(start) + ["pause"]), (again + 1, held(start))]
paused += [(f + shift, k) for f, k in steps if f > start]
with open(f"{work}/paused.replay", "w") as out:
    out.writelines(header)
    for f, k in paused:
        out.write(f"{f} {' '.join(k)}\n")
PY

mkdir -p "$work/a" "$work/b"
"$tumbrix" --replay tests/replays/level5.replay --save-dir "$work/a" --trace "$work/plain.jsonl" > "$work/plain.out"
"$tumbrix" --replay "$work/paused.replay" --save-dir "$work/b" --trace "$work/paused.jsonl" \
    --shot 99:"$work/before.png" --shot 101:"$work/paused101.png" --shot 109:"$work/paused109.png" \
    > "$work/paused.out"
cmp "$work/plain.jsonl" "$work/paused.jsonl"
cmp "$work/plain.out" "$work/paused.out"
grep -q '"endReason":2' "$work/plain.out"

# Every frame shown paused is the same picture, and not the game's own.
cmp "$work/paused101.png" "$work/paused109.png"
! cmp -s "$work/paused101.png" "$work/before.png"
echo "pause: traces equal, the paused picture stands still"

# A script that never lets the pause go ends the run with an error instead of
# waiting for ever; a frame limit still ends it normally.
printf '#! level 5\n21 right\n100 p\n' > "$work/stuck.replay"
if "$tumbrix" --replay "$work/stuck.replay" --save-dir "$work/a" > /dev/null 2> "$work/stuck.err"; then
    echo "a run paused for ever ended well"; exit 1
fi
grep -q "ends while the game is paused" "$work/stuck.err"
"$tumbrix" --replay "$work/stuck.replay" --save-dir "$work/a" --frames 300 > /dev/null
