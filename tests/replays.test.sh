#!/usr/bin/env bash
# Every built-in level that has a recorded replay is finished by it: the
# run ends with the level completed (end reason 2) and enough chicks.
# Replays run side by side, each with a save folder of its own.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check() {
    local replay=$1 save
    save=$(mktemp -d -p "$work")
    summary=$("$tumbrix" --replay "$replay" --save-dir "$save" --frames 30000 | tail -n 1)
    case "$summary" in
    *'"endReason":2,'*) echo "$replay: $summary" ;;
    *) echo "$replay did not finish its level: $summary"; return 1 ;;
    esac
}
export -f check
export tumbrix work
ls tests/replays/level*.replay | xargs -P "$(nproc)" -I{} bash -c 'check "$1"' _ {}
