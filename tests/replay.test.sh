#!/bin/bash
# A replay plays the same run every time: two runs give byte-identical
# traces. Another seed gives another run (sparkles, snores and wind streaks
# are random; the chicks' random facing at load is checked in-process).
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
replay=tests/fixtures/world/chicks.replay

"$tumbrix" --headless --save-dir "$work" --replay "$replay" --trace "$work/a.jsonl" --state "$work/a.json" > "$work/a.out"
"$tumbrix" --headless --save-dir "$work" --replay "$replay" --trace "$work/b.jsonl" > "$work/b.out"
"$tumbrix" --headless --save-dir "$work" --replay "$replay" --seed 2 --trace "$work/c.jsonl" > /dev/null
cmp "$work/a.jsonl" "$work/b.jsonl"
cmp "$work/a.out" "$work/b.out"

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
assert open(f"{work}/a.jsonl").read() != open(f"{work}/c.jsonl").read(), "another seed gave the same run"
summary = json.loads(open(f"{work}/a.out").read().strip().splitlines()[-1])
assert list(summary) == ["level", "endReason", "frames", "levelTime", "chicksEaten", "chicksNeeded", "droppedFrames"], summary
assert summary["droppedFrames"] == 0, summary
assert summary["endReason"] == 3 and summary["frames"] == 200 and summary["chicksNeeded"] == 3, summary
state = json.load(open(f"{work}/a.json"))
last = [json.loads(l) for l in open(f"{work}/a.jsonl")][-1]
assert state["frame"] == 200 and last["frame"] == 200, (state["frame"], last["frame"])
assert {k: v for k, v in state.items() if k != "frame"} == {k: v for k, v in last.items() if k != "frame"}
PY

# A replay that finishes its level: the chick is eaten and the exit taken.
"$tumbrix" --headless --save-dir "$work" --replay tests/fixtures/world/finish.replay --frames 1000 > "$work/f.out"
python3 - "$work/f.out" <<'PY'
import json, sys
summary = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
assert summary["endReason"] == 2 and summary["chicksEaten"] == 1, summary
PY
