#!/usr/bin/env bash
# Timedemo: every built-in level's replay plays exactly as recorded. Beside
# each replay, levelN.expected holds how its run ends (end reason, frames,
# level time, chicks eaten) and the SHA-256 of its full trace, so a chick made
# slower or a finish a few frames later fails here, naming what differs.
# Every replay must finish its level (end reason 2) with no frame dropped.
# TUMBRIX_UPDATE_EXPECTED=1 rewrites the expected files after a deliberate
# change to levels, replays or the world's behaviour.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$tumbrix" "$work" <<'PY'
import concurrent.futures, hashlib, json, os, pathlib, subprocess, sys, threading

tumbrix, work = sys.argv[1], pathlib.Path(sys.argv[2])
update = os.environ.get("TUMBRIX_UPDATE_EXPECTED") == "1"
fields = ["endReason", "frames", "levelTime", "chicksEaten"]

def play(replay):
    run = work / replay.stem
    run.mkdir()
    # The trace runs to hundreds of megabytes: it is hashed as it is written,
    # through a pipe, never stored.
    fifo = run / "trace.jsonl"
    os.mkfifo(fifo)
    game = subprocess.Popen([tumbrix, "--replay", str(replay), "--save-dir", str(run),
                             "--frames", "30000", "--trace", str(fifo)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    def unblock():
        # A game that ends before it opens its trace would leave the reader
        # waiting for ever: open the pipe's other end once the game is gone.
        game.wait()
        try:
            os.close(os.open(fifo, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
    threading.Thread(target=unblock, daemon=True).start()
    digest = hashlib.sha256()
    with open(fifo, "rb") as trace:
        while block := trace.read(1 << 20):
            digest.update(block)
    stdout, stderr = game.communicate()
    if game.returncode != 0:
        return [f"{replay.name}: exit status {game.returncode}: {stderr.strip()}"], None
    summary = json.loads(stdout.strip().splitlines()[-1])
    found = {f: summary[f] for f in fields}
    found["traceSha256"] = digest.hexdigest()
    problems = []
    if summary["endReason"] != 2:
        problems.append(f"{replay.name} did not finish its level: {summary}")
    if summary.get("droppedFrames", 0) != 0:
        problems.append(f"{replay.name} dropped {summary['droppedFrames']} frames")
    return problems, found

def compare(replay, found):
    expected_file = replay.with_suffix(".expected")
    if update:
        expected_file.write_text(json.dumps(found, indent=1) + "\n")
        return []
    if not expected_file.exists():
        return [f"{replay.name}: no {expected_file.name} (TUMBRIX_UPDATE_EXPECTED=1 writes it)"]
    expected = json.loads(expected_file.read_text())
    return [f"{replay.name}: {f} is {found[f]}, expected {expected.get(f)}"
            for f in found if found[f] != expected.get(f)]

replays = sorted(pathlib.Path("tests/replays").glob("level*.replay"))
assert replays, "no replays found"
problems = []
with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
    for replay, (bad, found) in zip(replays, pool.map(play, replays)):
        problems += bad
        if found is not None:
            problems += compare(replay, found)
            print(f"{replay.name}: {json.dumps(found)}")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PY
