#!/usr/bin/env bash
# The world is solid to the edge of the view in every level, at every frame
# of its replay: each replay's trace goes straight into the edge check.
# Levels on the pending list (tests/level_checks_pending.txt) may still
# fail; one that passes must come off the list.
set -euo pipefail
tumbrix=$1
leveledges=$(dirname "$1")/leveledges
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pending=" $(sed -n 's/^edges://p' tests/level_checks_pending.txt) "
check() {
    local n=$1 source replay dir
    source=$(printf 'res/levels/level%02d.lvl' "$n")
    replay=tests/replays/level$n.replay
    [ -e "$replay" ] || { echo "level $n has no replay"; return 1; }
    dir=$(mktemp -d -p "$work")
    mkfifo "$dir/trace"
    # The trace runs to hundreds of megabytes: it is read as it is written.
    "$leveledges" "$source" "$dir/trace" >"$dir/out" 2>&1 &
    local checker=$! status=0
    "$tumbrix" --replay "$replay" --trace "$dir/trace" --save-dir "$dir" --frames 30000 \
        >/dev/null 2>&1 || true
    wait "$checker" || status=$?
    case "$pending" in
    *" $n "*)
        if [ $status -eq 0 ]; then
            echo "level $n now passes the edge check: take it off the pending list"
            return 1
        fi
        echo "level $n (pending): $(cat "$dir/out")" ;;
    *)
        cat "$dir/out"
        return $status ;;
    esac
}
export -f check
export tumbrix leveledges work pending
# One replay and its checker per core: more only starves the tests beside it.
seq 1 50 | xargs -P "$(nproc)" -I{} bash -c 'check "$1"' _ {}
