#!/usr/bin/env bash
# A table of every drawn level: what it holds and how its replay finishes it.
#   tools/level-report.sh [BUILD]     (default build/)
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What a drawing uses, by the legend's characters (res/levels/README.md).
mechanics() {
    local grid
    grid=$(sed -n '/^grid:/,$p' "$1" | grep -v '^grid:')
    local out=()
    has() { grep -q -- "$1" <<<"$grid"; }
    has '[cz]' && out+=(chicks)
    has 'z' && out+=(sleepers)
    has 'E' && out+=(eggs)
    has 's' && out+=(springs)
    has '[<>Ff]' && out+=(wind)
    has '[Ww]' && out+=(wands)
    has '[!MmGg]' && out+=(switch)
    has 'H' && out+=(hollows)
    has ':' && out+=(cave)
    (IFS=,; echo "${out[*]}" | sed 's/,/, /g')
}
echo "| Level | Name | Difficulty | Chicks needed / present | Objects | Characters | Mechanics | Replay frames | Level time |"
echo "|---|---|---|---|---|---|---|---|---|"
"$build/levelgrid" --summary res/levels/*.lvl | tail -n +2 | while read -r line; do
    source=${line%% *}
    n=$((10#$(sed 's/[^0-9]//g' <<<"$source")))
    # The name may hold spaces: the figures are the last seven fields.
    read -r diff needed present objects chars _ _ <<<"$(awk '{print $(NF-6), $(NF-5), $(NF-4), $(NF-3), $(NF-2), $(NF-1), $NF}' <<<"$line")"
    name=$(awk '{for (i = 2; i <= NF - 7; i++) printf "%s%s", $i, (i < NF - 7 ? " " : "")}' <<<"$line")
    frames="no replay"; time="-"
    if [ -e "tests/replays/level$n.replay" ]; then
        summary=$("$build/tumbrix" --replay "tests/replays/level$n.replay" --save-dir "$work" --frames 30000 | tail -n 1)
        frames=$(sed -n 's/.*"frames":\([0-9]*\).*/\1/p' <<<"$summary")
        ms=$(sed -n 's/.*"levelTime":\([0-9]*\).*/\1/p' <<<"$summary")
        time=$(awk -v ms="$ms" 'BEGIN { printf "%.2f s", ms / 1000 }')
        grep -q '"endReason":2,' <<<"$summary" || frames="$frames (not finished)"
    fi
    echo "| $n | $name | $diff | $needed / $present | $objects | $chars | $(mechanics "res/levels/$source") | $frames | $time |"
done
