#!/usr/bin/env bash
# A table of every drawn level: where it is (res/levels/PLAN.md), how big,
# what it holds and how its replay finishes it; then the totals and the
# means by decade of levels, to read the difficulty curve from.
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
    has 'z' && out+=(sleepers)
    has 'E' && out+=(eggs)
    has 's' && out+=(springs)
    has '>' && out+=("wind right")
    has '<' && out+=("wind left")
    has 'F' && out+=(fan)
    has 'f' && out+=("second fan")
    has 'W' && out+=("big wand")
    has 'w' && out+=("small wand")
    has '!' && out+=(switch)
    has '[Mm]' && out+=(metal)
    has '[Gg]' && out+=(gate)
    has 'H' && out+=(hollows)
    has ':' && out+=(cave)
    (IFS=,; echo "${out[*]}" | sed 's/,/, /g')
}
# The size of the first drawing in screens of 800 x 600, width x height.
screens() {
    sed -n '/^grid:/,$p' "$1" | awk 'NR == 1 { next } /^grid:/ { exit }
        { rows++; if (length($0) > cols) cols = length($0) }
        END { printf "%.1f x %.1f", cols * 64 / 800, rows * 64 / 600 }'
}
place() { awk -F'|' -v n="$1" '$2 + 0 == n && $2 ~ /[0-9]/ { gsub(/^ +| +$/, "", $4); print $4 }' res/levels/PLAN.md; }

# The replays run side by side first, each with a save folder of its own.
run() {
    mkdir -p "$work/save$1"
    "$build/tumbrix" --replay "tests/replays/level$1.replay" --save-dir "$work/save$1" \
        --frames 30000 | tail -n 1 >"$work/run$1"
}
export -f run
export build work
for n in $(seq 1 50); do [ -e "tests/replays/level$n.replay" ] && echo "$n"; done |
    xargs -P 8 -I{} bash -c 'run "$1"' _ {}

echo "| Level | Name | Place | Screens | Diff | Chicks needed / present | Spare | Objects | Characters | Mechanics | Optimal time |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
"$build/levelgrid" --summary res/levels/level[0-4]*.lvl res/levels/level50.lvl | tail -n +2 | while read -r line; do
    source=${line%% *}
    n=$((10#$(sed 's/[^0-9]//g' <<<"$source")))
    # The name may hold spaces: the figures are the last seven fields.
    read -r diff needed present objects chars _ _ <<<"$(awk '{print $(NF-6), $(NF-5), $(NF-4), $(NF-3), $(NF-2), $(NF-1), $NF}' <<<"$line")"
    name=$(awk '{for (i = 2; i <= NF - 7; i++) printf "%s%s", $i, (i < NF - 7 ? " " : "")}' <<<"$line")
    seconds="-"
    if [ -e "$work/run$n" ]; then
        summary=$(cat "$work/run$n")
        ms=$(sed -n 's/.*"levelTime":\([0-9]*\).*/\1/p' <<<"$summary")
        seconds=$(awk -v ms="$ms" 'BEGIN { printf "%.1f s", ms / 1000 }')
        grep -q '"endReason":2,' <<<"$summary" || seconds="$seconds (not finished)"
    fi
    size=$(screens "res/levels/$source")
    echo "| $n | $name | $(place "$n") | $size | $diff | $needed / $present | $((present - needed)) | $objects | $chars | $(mechanics "res/levels/$source") | $seconds |"
done | tee "$work/table"
# Totals and the means by decade, from the table's own columns.
awk -F'|' -v sorted="$work/times" '
    { n = $2 + 0; split($5, wh, " x "); area = wh[1] * wh[2]; t = $12 + 0
      d = int((n - 1) / 10); count++; total += t; print t > sorted
      dn[d]++; dt[d] += t; ds[d] += $8; dd[d] += $6; da[d] += area }
    END {
        close(sorted)
        cmd = "sort -n " sorted
        for (i = 1; (cmd | getline t) > 0; i++) times[i] = t
        median = count % 2 ? times[(count + 1) / 2] : (times[count / 2] + times[count / 2 + 1]) / 2
        printf "\nTotal optimal time %d:%04.1f (%.0f s) over %d levels; median %.1f s\n",
               int(total / 60), total - 60 * int(total / 60), total, count, median
        print "\n| Levels | Mean time | Mean spare chicks | Mean difficulty | Mean size (screens) |"
        print "|---|---|---|---|---|"
        for (d = 0; d < 5; d++) if (dn[d])
            printf "| %d-%d | %.1f s | %.1f | %.1f | %.1f |\n", 10 * d + 1, 10 * d + 10,
                   dt[d] / dn[d], ds[d] / dn[d], dd[d] / dn[d], da[d] / dn[d]
    }' "$work/table"
