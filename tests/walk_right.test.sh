#!/bin/bash
# Holding Right moves the sheep 6 pixels a frame; the trace shows it frame by
# frame, and the run ends with its one-line summary.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tumbrix" --headless --save-dir "$work" --level-file tests/fixtures/world/flat.txt \
    --keys tests/fixtures/world/walk-right.keys --trace "$work/t.jsonl" > "$work/out.txt"

python3 - "$work/t.jsonl" "$work/out.txt" <<'PY'
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
x = {f["frame"]: f["player"]["xpos"] for f in frames}
steps = [x[f] - x[f - 1] for f in range(22, 60)]
assert steps == [6] * len(steps), steps
assert x[21] - x[20] == 6, (x[20], x[21])
assert all(x[f] == x[1] for f in range(1, 21)), "the sheep moved during the iris"
summary = json.loads(open(sys.argv[2]).read().strip().splitlines()[-1])
assert summary["endReason"] == 3 and summary["frames"] == 60 and summary["level"] == 1, summary
PY
