#!/usr/bin/env bash
# Runs every libFuzzer target of a TUMBRIX_FUZZ build for a bounded time:
#   tools/fuzz.sh BUILD [SECONDS]     (default 60 seconds a target)
# Each target starts from a seed corpus: the real levels of the build whose
# resources BUILD embeds, the level fixtures, save files made by headless runs
# of the game, and the committed inputs of fuzz/corpus/NAME. It prints one
# line a target (executions, corpus size, coverage) and fails on any crash,
# leaving the input in BUILD/fuzz-crashes: copy it into fuzz/corpus/NAME, so
# that it stays a test, and mend the fault.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
seconds=${2:-60}
content=$(sed -n 's/^TUMBRIX_CONTENT_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$content" ] || content=$(sed -n 's/^TUMBRIX_RESOURCES_FROM:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$content" ] || content=$build
work="$build/fuzz-corpus"
crashes="$build/fuzz-crashes"
rm -rf "$work" "$crashes"
mkdir -p "$work" "$crashes"

# Save files as the game writes them: new, and after levels played by replays.
saves="$work/seed-saves"
mkdir -p "$saves"
for level in 1 2 3; do
    dir=$(mktemp -d)
    "$build/tumbrix" --replay "tests/replays/level$level.replay" --save-dir "$dir" >/dev/null
    cp "$dir/levels.dat" "$saves/after-level$level.dat"
    rm -rf "$dir"
done
dir=$(mktemp -d)
"$build/tumbrix" --headless --frames 2 --save-dir "$dir" >/dev/null
cp "$dir/levels.dat" "$saves/new.dat"
rm -rf "$dir"

seed() {
    local name=$1 corpus="$work/$1"
    mkdir -p "$corpus"
    case "$name" in
    save_file) cp "$saves"/*.dat "$corpus/" ;;
    *) cp "$content"/levels/*.txt tests/fixtures/levels/*.txt tests/fixtures/world/*.txt "$corpus/" ;;
    esac
    if [ -d "fuzz/corpus/$name" ]; then cp "fuzz/corpus/$name"/* "$corpus/" 2>/dev/null || true; fi
}

fuzz_one() {
    local name=$1 log="$work/$1.log"
    if ! "$build/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$crashes/$name-" "$work/$name" >"$log" 2>&1; then
        echo "fuzz_$name FAILED; the input is in $crashes:"
        grep -E 'ERROR|broken promise|SUMMARY' "$log" | head -5
        return 1
    fi
    local runs cov corpus
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
    corpus=$(ls "$work/$name" | wc -l)
    echo "fuzz_$name: $runs executions in ${seconds}s, corpus $corpus inputs, $cov"
}
export -f fuzz_one
export build work crashes seconds

names=()
for f in fuzz/*.cpp; do
    name=$(basename "$f" .cpp)
    [ "$name" = run_corpus ] && continue
    seed "$name"
    names+=("$name")
done
printf '%s\n' "${names[@]}" | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$1"' _ {}
