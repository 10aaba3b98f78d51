#!/usr/bin/env python3
"""Finds a replay that finishes a level from a rough plan of where to walk.

    tools/replays/autoreplay.py BUILD/tumbrix LEVEL "R300 L80 R400" [OUT]

The plan is a list of steps, each the keys to hold (R right, L left, U up,
N nothing) and for how many frames, from the first frame after the opening
iris. The tool plays the plan headless, and wherever the sheep stands
blocked while walking it taps up there (a jump over the step or onto the
egg or spring in the way) and plays again; once enough chicks are eaten it
taps up where the sheep stands in the exit. It stops when the level is
finished, or when nothing more can be mended, and writes the replay (the
unfinished one too, to be extended) to OUT
(tests/replays/levelLEVEL.replay by default). Steps the sheep needs that
are not walks and jumps (waiting, steering in the air) go into the plan.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

FIRST_FRAME = 21  # frames 1 to 20 are the opening iris
KEY_NAMES = {"R": "right", "L": "left", "U": "up"}
SHEEP = 80        # the sheep's box
EXIT = 64         # the exit's box
RETRY_FRAMES = 120  # a jump at the same place this soon again did not help


def parse_plan(plan):
    frames, frame = {}, FIRST_FRAME
    for step in plan.split():
        m = re.fullmatch(r"([RLUN]+)(\d+)", step)
        if not m:
            sys.exit(f"autoreplay: a plan step reads like R80 or RU1, not {step!r}")
        keys = {KEY_NAMES[k] for k in m.group(1) if k != "N"}
        for _ in range(int(m.group(2))):
            frames[frame] = set(keys)
            frame += 1
    return frames, frame


def replay_text(level, frames, end):
    lines, held = [f"#! level {level}", "#! seed 1"], None
    for frame in range(FIRST_FRAME, end + 1):
        keys = " ".join(sorted(frames.get(frame, set())))
        if keys != held:
            lines.append(f"{frame} {keys}".rstrip())
            held = keys
    return "\n".join(lines) + "\n"


def play(tumbrix, path, end, trace):
    out = subprocess.run([tumbrix, "--replay", path, "--trace", trace, "--frames", str(end + 5)],
                         capture_output=True, text=True, check=True)
    summary = json.loads(out.stdout.strip().splitlines()[-1])
    with open(trace) as f:
        return summary, [json.loads(line) for line in f]


def overlaps(p, e):
    return (p["xpos"] < e["xpos"] + EXIT and e["xpos"] < p["xpos"] + SHEEP and
            p["ypos"] < e["ypos"] + EXIT and e["ypos"] < p["ypos"] + SHEEP)


def exit_tap(trace, frames):
    exits = [o for o in trace[0]["objects"] if o["mytype"] == 17]
    for state in trace:
        p, frame = state["player"], state["frame"]
        if (frame >= FIRST_FRAME and state["chicksEaten"] >= state["chicksNeeded"] and
                p["speedy"] == 0 and "up" not in frames.get(frame, set()) and
                any(overlaps(p, e) for e in exits)):
            return frame + 1
    return None


def blocked_tap(trace, frames, tried):
    """The first frame after the sheep stood still while walking on the ground."""
    for i in range(2, len(trace)):
        state, before = trace[i], trace[i - 2]
        frame, p, q = state["frame"], state["player"], before["player"]
        near_up = any("up" in frames.get(f, set()) for f in (frame - 1, frame, frame + 1))
        walking = frames.get(frame + 1, set()) & {"left", "right"}
        if frame < FIRST_FRAME or near_up or not walking or not p["active"]:
            continue
        if p["xpos"] == q["xpos"] and p["speedy"] == 0 and q["speedy"] == 0:
            if any(x == p["xpos"] and abs(frame + 1 - f) < RETRY_FRAMES for x, f in tried.items()):
                continue
            return frame + 1, p["xpos"]
    return None, None


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    tumbrix, level, plan = sys.argv[1:4]
    out = sys.argv[4] if len(sys.argv) == 5 else f"tests/replays/level{level}.replay"
    frames, end = parse_plan(plan)
    tried = {}
    with tempfile.TemporaryDirectory() as work:
        replay, trace = os.path.join(work, "try.replay"), os.path.join(work, "trace.jsonl")
        while True:
            with open(replay, "w") as f:
                f.write(replay_text(level, frames, end))
            summary, states = play(tumbrix, replay, end, trace)
            if summary["endReason"] == 2:
                break
            tap = exit_tap(states, frames)
            if tap is None:
                tap, x = blocked_tap(states, frames, tried)
                if tap is None:
                    last = states[-1]
                    with open(out, "w") as f:  # kept, to be extended by hand
                        f.write(replay_text(level, frames, end))
                    sys.exit(f"autoreplay: not finished: {summary}; the sheep ends at "
                             f"({last['player']['xpos']}, {last['player']['ypos']})")
                tried[x] = tap
            frames[tap] = frames.get(tap, set()) | {"up"}
            frames[tap + 1] = frames.get(tap + 1, set()) - {"up"}
    end = summary["frames"]
    with open(out, "w") as f:
        f.write(replay_text(level, frames, end))
    print(f"{out}: level {level} finished in {end} frames with "
          f"{summary['chicksEaten']} of {summary['chicksNeeded']} chicks")


if __name__ == "__main__":
    main()
