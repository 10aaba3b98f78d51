#!/usr/bin/env bash
# --audio-out writes the mix of a headless run as a 16-bit mono WAVE file at
# 44100 Hz, exactly 882 samples per 20 ms frame, and the same bytes on
# every run.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in a b; do
    mkdir "$work/$run"
    "$tumbrix" --replay tests/replays/level1.replay --save-dir "$work/$run" \
        --audio-out "$work/$run.wav" >"$work/$run.json"
done
cmp "$work/a.wav" "$work/b.wav"
frames=$(tail -n 1 "$work/a.json" | sed 's/.*"frames":\([0-9]*\).*/\1/')
size=$(stat -c %s "$work/a.wav")
[ "$size" -eq $((44 + frames * 882 * 2)) ] || { echo "$size bytes for $frames frames"; exit 1; }
[ "$(head -c 4 "$work/a.wav")" = RIFF ]
[ "$(od -An -tu2 -j 20 -N 4 "$work/a.wav" | tr -s ' ')" = " 1 1" ]  # PCM, mono
[ "$(od -An -tu4 -j 24 -N 4 "$work/a.wav" | tr -d ' ')" = 44100 ]
if "$tumbrix" --audio-out "$work/c.wav" --help >/dev/null 2>&1; then
    echo "--audio-out without --headless was accepted"
    exit 1
fi
echo "ok: $frames frames, $size bytes"
