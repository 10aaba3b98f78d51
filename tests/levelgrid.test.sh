#!/usr/bin/env bash
# The level drawing tool: a tiny drawing becomes exactly the expected level
# text, and each broken drawing is refused with a message that names the
# fault.
set -euo pipefail
levelgrid=$(dirname "$1")/levelgrid
fixtures=tests/fixtures/levelgrid
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$levelgrid" $fixtures/tiny.lvl "$work/tiny.txt"
cmp "$work/tiny.txt" $fixtures/tiny.expected || { echo "tiny.lvl drew a different text"; exit 1; }

"$levelgrid" $fixtures/own_legend.lvl "$work/own.txt"
grep -q $'^3,6486,8012\r$' "$work/own.txt" && grep -q $'^24,6464,8032\r$' "$work/own.txt" ||
    { echo "a level's own legend entry was not placed"; exit 1; }

refused() {  # fixture, words the message must hold
    local out
    if out=$("$levelgrid" "$fixtures/$1" "$work/out.txt" 2>&1); then
        echo "$1 was accepted"; exit 1
    fi
    case "$out" in *"$2"*) ;; *) echo "$1: unclear message: $out"; exit 1 ;; esac
}
refused two_sheep.lvl "exactly one sheep"
refused few_chicks.lvl "asks for 6 chicks and holds only 5"
refused unknown_char.lvl "unknown_char.lvl:6: column 3: no legend entry for '@'"
refused sign_texts.lvl "2 signs and the source 1 sign texts"
refused crowded.lvl "holds 256 chicks"
echo "levelgrid checks passed"
