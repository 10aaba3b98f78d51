#!/usr/bin/env python3
"""Finds a replay that finishes a level from a rough plan of where to walk.

    tools/replays/autoreplay.py BUILD/tumbrix LEVEL "R300 L80 R400" [OUT]

LEVEL is a level number or the path of a level text (as --level-file
takes it; OUT then defaults to that path with .replay for its ending).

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

A big level's trace runs to over 100 KB a frame, and writing it is most of
what a play costs, so each play is read as it is written, through a pipe,
keeping only the sheep's part of each frame, and is stopped at the first
frame that asks for a tap. Whether the whole plan would finish the level
anyway, or could still reach the exit, comes from a second play without a
trace alongside it: so the tool taps exactly where a play of the whole plan
would have it tap.
"""
import fcntl
import json
import os
import re
import subprocess
import sys
import tempfile

FIRST_FRAME = 21  # frames 1 to 20 are the opening iris
KEY_NAMES = {"R": "right", "L": "left", "U": "up"}
SHEEP = 80  # the sheep's box
EXIT = 64  # the exit's box
RETRY_FRAMES = 120  # a jump at the same place this soon again did not help
COMPLETED = 2  # the summary's endReason for a finished level
PIPE_SIZE = 1 << 20  # the most a pipe may hold without privileges

# The part of a trace line before the objects, and in it what the tool reads.
HEAD_END = b',"objects":'
HEAD = re.compile(
    rb'"frame":(-?\d+),.*"chicksEaten":(-?\d+),"chicksNeeded":(-?\d+),.*'
    rb'"player":\{"xpos":(-?\d+),"ypos":(-?\d+),.*"speedy":(-?\d+),.*"active":(-?\d+)'
)


class State:
    """The frame's sheep and chick count: all a tap is decided on."""

    __slots__ = ("frame", "eaten", "needed", "xpos", "ypos", "speedy", "active")

    def __init__(self, head):
        m = HEAD.search(head)
        if not m:
            sys.exit(f"autoreplay: a trace line the tool cannot read: {head[:200]!r}")
        (self.frame, self.eaten, self.needed, self.xpos, self.ypos, self.speedy,
         self.active) = map(int, m.groups())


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


def level_line(level, replay):
    if level.isdigit():
        return f"#! level {level}"
    # The game reads a level text's path from the replay's own folder.
    return f"#! level-file {os.path.relpath(level, os.path.dirname(os.path.abspath(replay)))}"


def replay_text(level, frames, end, replay):
    lines, held = [level_line(level, replay), "#! seed 1"], None
    for frame in range(FIRST_FRAME, end + 1):
        keys = " ".join(sorted(frames.get(frame, set())))
        if keys != held:
            lines.append(f"{frame} {keys}".rstrip())
            held = keys
    return "\n".join(lines) + "\n"


def game_command(tumbrix, replay, end, save_dir):
    # Records go to a scratch folder, never to the designer's own.
    return [tumbrix, "--replay", replay, "--frames", str(end + 5), "--save-dir", save_dir]


def summary_of(out):
    return json.loads(out.decode().strip().splitlines()[-1])


class TracedPlay:
    """A play whose trace comes through a pipe, one frame at a time."""

    def __init__(self, command):
        read_end, write_end = os.pipe()
        try:  # a frame is bigger than a pipe's usual 64 KB: fewer waits on either side
            fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, PIPE_SIZE)
        except OSError:
            pass
        self.proc = subprocess.Popen(command + ["--trace", f"/dev/fd/{write_end}"],
                                     stdout=subprocess.PIPE, pass_fds=(write_end, ))
        os.close(write_end)  # the pipe ends when the game's copy closes
        self.trace = os.fdopen(read_end, "rb", buffering=1 << 20)
        self.first_line = None

    def states(self):
        for line in self.trace:
            if self.first_line is None:
                self.first_line = line
            cut = line.find(HEAD_END)
            yield State(line[:cut] if cut >= 0 else line)

    def summary(self):
        """The game's summary once its trace has been read to the end."""
        out = self.proc.communicate()[0]
        self.trace.close()
        if self.proc.returncode:
            raise subprocess.CalledProcessError(self.proc.returncode, self.proc.args)
        return summary_of(out)

    def stop(self):
        self.proc.kill()
        self.trace.close()
        self.proc.communicate()


def overlaps(p, e):
    return (p.xpos < e["xpos"] + EXIT and e["xpos"] < p.xpos + SHEEP and p.ypos < e["ypos"] + EXIT
            and e["ypos"] < p.ypos + SHEEP)


def exit_tap(state, frames, exits):
    """The frame after the sheep stands in the exit with enough chicks eaten."""
    frame = state.frame
    if (frame >= FIRST_FRAME and state.eaten >= state.needed and state.speedy == 0
            and "up" not in frames.get(frame, set()) and any(overlaps(state, e) for e in exits)):
        return frame + 1
    return None


def blocked_tap(state, before, frames, tried):
    """The frame after the sheep stood still while walking on the ground."""
    frame = state.frame
    near_up = any("up" in frames.get(f, set()) for f in (frame - 1, frame, frame + 1))
    walking = frames.get(frame + 1, set()) & {"left", "right"}
    if frame < FIRST_FRAME or near_up or not walking or not state.active:
        return None
    if state.xpos == before.xpos and state.speedy == 0 and before.speedy == 0:
        if any(x == state.xpos and abs(frame + 1 - f) < RETRY_FRAMES for x, f in tried.items()):
            return None
        return frame + 1, state.xpos
    return None


class Outcome:
    """What one play of the plan asks for next."""

    def __init__(self, summary, exit=None, blocked=None, last=None):
        self.summary, self.exit, self.blocked, self.last = summary, exit, blocked, last


class WholePlay:
    """The same plan played without a trace, to its end: only its summary."""

    def __init__(self, command):
        self.proc = subprocess.Popen(command, stdout=subprocess.PIPE)
        self.result = None

    def finished(self):
        """Whether the play has ended, and the level with it completed."""
        return self.proc.poll() is not None and self.summary()["endReason"] == COMPLETED

    def summary(self):
        if self.result is None:
            out = self.proc.communicate()[0]
            if self.proc.returncode:
                raise subprocess.CalledProcessError(self.proc.returncode, self.proc.args)
            self.result = summary_of(out)
        return self.result


class Player:
    """Plays the plan and finds its next tap.

    A play of the whole plan taps the exit wherever it comes, else where the
    sheep first stood blocked, and taps nothing once the level is finished.
    Only the first of those needs the trace; the rest is known from the
    untraced play's summary: the level finished, or too few chicks eaten by
    the end to have stood in the exit with enough (chicks are only ever
    added). Only when enough chicks are eaten but the level is unfinished is
    the trace read further, for an exit."""

    def __init__(self, tumbrix, work):
        self.tumbrix, self.work, self.exits = tumbrix, work, None
        self.replay = os.path.join(work, "try.replay")
        for name in ("traced", "whole"):
            os.makedirs(os.path.join(work, name), exist_ok=True)

    def play(self, level, frames, end, tried):
        with open(self.replay, "w") as f:
            f.write(replay_text(level, frames, end, self.replay))
        whole = WholePlay(
            game_command(self.tumbrix, self.replay, end, os.path.join(self.work, "whole")))
        traced = TracedPlay(
            game_command(self.tumbrix, self.replay, end, os.path.join(self.work, "traced")))
        try:
            return self.next_tap(traced, whole, frames, tried)
        finally:
            for proc in (whole.proc, traced.proc):
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()

    def next_tap(self, traced, whole, frames, tried):
        blocked, before, last, summary = None, [], None, None
        for state in traced.states():
            if whole.finished():  # the last try: nothing more to find in its trace
                traced.stop()
                return Outcome(whole.summary())
            if self.exits is None:  # frame 1, before any key, is the same in every play
                self.exits = [
                    o for o in json.loads(traced.first_line)["objects"] if o["mytype"] == 17
                ]
            tap = exit_tap(state, frames, self.exits)
            if tap is not None:
                traced.stop()
                summary = whole.summary()
                return Outcome(summary, exit=None if summary["endReason"] == COMPLETED else tap)
            if blocked is None and len(before) == 2:
                blocked = blocked_tap(state, before[0], frames, tried)
                if blocked is not None:
                    summary = whole.summary()
                    if (summary["endReason"] == COMPLETED
                            or summary["chicksEaten"] < summary["chicksNeeded"]):
                        traced.stop()
                        return Outcome(summary, blocked=blocked)
            before = before[-1:] + [state]
            last = state
        summary = traced.summary()
        return Outcome(summary, blocked=blocked, last=last)


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    tumbrix, level, plan = sys.argv[1:4]
    if len(sys.argv) == 5:
        out = sys.argv[4]
    elif level.isdigit():
        out = f"tests/replays/level{level}.replay"
    else:
        out = os.path.splitext(level)[0] + ".replay"
    frames, end = parse_plan(plan)
    tried = {}
    with tempfile.TemporaryDirectory() as work:
        player = Player(tumbrix, work)
        while True:
            outcome = player.play(level, frames, end, tried)
            summary = outcome.summary
            if summary["endReason"] == COMPLETED:
                break
            tap = outcome.exit
            if tap is None:
                if outcome.blocked is None:
                    last = outcome.last
                    with open(out, "w") as f:  # kept, to be extended by hand
                        f.write(replay_text(level, frames, end, out))
                    sys.exit(f"autoreplay: not finished: {summary}; the sheep ends at "
                             f"({last.xpos}, {last.ypos})")
                tap, x = outcome.blocked
                tried[x] = tap
            frames[tap] = frames.get(tap, set()) | {"up"}
            frames[tap + 1] = frames.get(tap + 1, set()) - {"up"}
    end = summary["frames"]
    with open(out, "w") as f:
        f.write(replay_text(level, frames, end, out))
    print(f"{out}: level {level} finished in {end} frames with "
          f"{summary['chicksEaten']} of {summary['chicksNeeded']} chicks")


if __name__ == "__main__":
    main()
