#!/usr/bin/env bash
# Runs two builds of the game one after the other, several rounds, on the
# same Xvfb display, and prints what each used: CPU of one core, resident
# memory, threads, time from exec to the first frame shown; then the ratio
# of their CPU. Alternating the two on one display keeps a busy machine's
# noise out of the comparison.
#   tools/cpu-compare.sh OLD/tumbrix NEW/tumbrix [extra game options]
# COMPARE_SCREEN=1920x1080 measures full screen on a display that size
# (default: an 800 x 600 window); COMPARE_KEYS="space Return Return" presses
# those keys first, one every two seconds (that example reaches the first
# level); COMPARE_RUNS (3) rounds of COMPARE_SECONDS (10) each;
# COMPARE_NEW_OPTIONS="--scale integer" goes to the new build only;
# COMPARE_SAVE=levels.dat starts every run from a copy of that save.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,13p' "$0"; exit 2; }
old=$1 new=$2
shift 2
screen=${COMPARE_SCREEN:-}
runs=${COMPARE_RUNS:-3}
seconds=${COMPARE_SECONDS:-10}
options=("$@")
if [ -z "$screen" ]; then
    screen=1024x768
    options=(--window "${options[@]}")
fi
work=$(mktemp -d)
game=
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tools/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "${screen}"
clk=$(getconf CLK_TCK)

# One run: prints "cpu% rss-MiB threads first-frame-ms".
measure() {
    local exe=$1 save="$work/save-$RANDOM" log="$work/frames-$RANDOM"
    local extra=()
    [ "$exe" = "$new" ] && read -r -a extra <<<"${COMPARE_NEW_OPTIONS:-}"
    mkdir -p "$save"
    [ -z "${COMPARE_SAVE:-}" ] || cp "$COMPARE_SAVE" "$save/levels.dat"
    local t0
    t0=$(date +%s%N)
    DISPLAY=$display SDL_AUDIODRIVER=dummy TUMBRIX_FRAME_LOG="$log" \
        "$exe" --save-dir "$save" "${options[@]}" "${extra[@]}" >/dev/null 2>&1 &
    game=$!
    until [ -s "$log" ]; do sleep 0.002; done
    local t1
    t1=$(date +%s%N)
    sleep 3
    # shellcheck disable=SC2086 # the keys are a list of words
    press_keys ${COMPARE_KEYS:-}
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$game/stat")
    sleep "$seconds"
    after=$(awk '{print $14 + $15}' "/proc/$game/stat")
    local rss threads
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status")
    threads=$(awk '/^Threads/ {print $2}' "/proc/$game/status")
    kill $game
    wait $game 2>/dev/null || true
    game=
    awk -v b="$before" -v a="$after" -v clk="$clk" -v s="$seconds" -v rss="$rss" \
        -v th="$threads" -v ms="$(((t1 - t0) / 1000000))" \
        'BEGIN { printf "%.2f %.1f %d %d\n", 100 * (a - b) / clk / s, rss / 1024, th, ms }'
}

printf '%-5s %-4s %8s %8s %8s %8s\n' round exe cpu% rss-MiB threads first-ms
: >"$work/old" && : >"$work/new"
for r in $(seq 1 "$runs"); do
    # Alternate which goes first, so neither always gets the quieter moment.
    if [ $((r % 2)) -eq 1 ]; then order="old new"; else order="new old"; fi
    for which in $order; do
        exe=$old
        [ "$which" = new ] && exe=$new
        line=$(measure "$exe")
        echo "$line" >>"$work/$which"
        printf '%-5s %-4s %8s %8s %8s %8s\n' "$r" "$which" $line
    done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
o=$(cut -d' ' -f1 "$work/old" | median)
n=$(cut -d' ' -f1 "$work/new" | median)
awk -v o="$o" -v n="$n" 'BEGIN { printf "median cpu: old %.2f%%, new %.2f%%, new/old %.3f\n", o, n, (o > 0 ? n / o : 0) }'
