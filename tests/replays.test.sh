#!/usr/bin/env bash
# Every built-in level that has a recorded replay is finished by it: the
# run ends with the level completed (end reason 2) and enough chicks.
set -euo pipefail
tumbrix=$1
failed=0
for replay in tests/replays/level*.replay; do
    [ -e "$replay" ] || continue
    summary=$("$tumbrix" --replay "$replay" --frames 30000 | tail -n 1)
    case "$summary" in
    *'"endReason":2,'*) ;;
    *) echo "$replay did not finish its level: $summary"; failed=1 ;;
    esac
done
exit $failed
