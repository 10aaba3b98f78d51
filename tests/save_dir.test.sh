#!/bin/bash
# Where levels.dat lives: the data folder by default, beside the executable
# only with a `portable` marker there, the --save-dir folder (created) when
# one is given; the one-time move of a file an earlier version left beside
# the executable; --where.
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$tmp/bin"
cp "$1" "$tmp/bin/tumbrix"
game() { HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$tmp/bin/tumbrix" "$@"; }
data="$tmp/xdg/tumbrix/levels.dat"
reset() { rm -rf "$tmp/xdg" "$tmp/home" "$tmp/bin/levels.dat" "$tmp/bin/portable"; }

# The default: the data folder, created; nothing beside the executable.
[ "$(game --where)" = "$data" ] || fail "--where says $(game --where)"
[ ! -e "$tmp/xdg" ] || fail "--where created the data folder"
game --headless --frames 3 || fail "default run"
[ "$(stat -c %s "$data")" = 1003 ] || fail "no default file in the data folder"
[ ! -e "$tmp/bin/levels.dat" ] || fail "levels.dat was written beside the executable"
# Without XDG_DATA_HOME (or with a relative one): ~/.local/share/tumbrix.
[ "$(HOME="$tmp/home" XDG_DATA_HOME=relative "$tmp/bin/tumbrix" --where)" = \
  "$tmp/home/.local/share/tumbrix/levels.dat" ] || fail "no fallback to ~/.local/share"

# A portable copy keeps its progress beside it.
reset
touch "$tmp/bin/portable"
[ "$(game --where)" = "$tmp/bin/levels.dat" ] || fail "--where of a portable copy"
game --headless --frames 3 || fail "portable run"
[ -f "$tmp/bin/levels.dat" ] || fail "levels.dat is not beside the portable executable"
[ ! -e "$data" ] || fail "a portable copy wrote to the data folder"

# An earlier version's file beside the executable moves, once.
rm "$tmp/bin/portable"
cp "$tmp/bin/levels.dat" "$tmp/old.dat"
printf '\x01' | dd of="$tmp/bin/levels.dat" bs=1 seek=5 conv=notrunc status=none  # keypad keys
cp "$tmp/bin/levels.dat" "$tmp/old.dat"
game --headless --frames 3 2>"$tmp/err" || fail "run with an old file"
cmp -s "$data" "$tmp/old.dat" || fail "the old file did not arrive whole in the data folder"
[ ! -e "$tmp/bin/levels.dat" ] || fail "the old file was not removed"
grep -q "moved the progress in $tmp/bin/levels.dat to $data" "$tmp/err" || fail "no line about the move: $(cat "$tmp/err")"
game --headless --frames 3 2>"$tmp/err" || fail "second run"
[ ! -s "$tmp/err" ] || fail "the second start said: $(cat "$tmp/err")"

# With a file in the data folder already, that one is used and the old one stays.
cp "$tmp/old.dat" "$tmp/bin/levels.dat"
printf '\x05' | dd of="$tmp/bin/levels.dat" bs=1 seek=8 conv=notrunc status=none
cp "$tmp/bin/levels.dat" "$tmp/old2.dat"
game --headless --frames 3 2>"$tmp/err" || fail "run with two files"
cmp -s "$tmp/bin/levels.dat" "$tmp/old2.dat" || fail "the old file was touched"
cmp -s "$data" "$tmp/old.dat" || fail "the data folder's file was replaced"
grep -q "$tmp/bin/levels.dat is left as it is: the progress in $data is used" "$tmp/err" || fail "no line about the old file: $(cat "$tmp/err")"

# A data folder that cannot be made: the old file stays and is used where it lies.
touch "$tmp/plain"
XDG_DATA_HOME="$tmp/plain" HOME="$tmp/home" "$tmp/bin/tumbrix" --headless --frames 3 2>"$tmp/err" ||
    fail "run with an unusable data folder"
cmp -s "$tmp/bin/levels.dat" "$tmp/old2.dat" || fail "the old file was touched when it could not move"
grep -q "could not move $tmp/bin/levels.dat to $tmp/plain/tumbrix/levels.dat: .*; it is used where it lies" "$tmp/err" ||
    fail "no line about the failed move: $(cat "$tmp/err")"
rm "$tmp/bin/levels.dat"

# --save-dir creates its folder and parents.
game --headless --frames 3 --save-dir "$tmp/chosen/deep/er" || fail "run with a missing --save-dir"
[ "$(stat -c %s "$tmp/chosen/deep/er/levels.dat")" = 1003 ] || fail "no default file in the --save-dir folder"
[ "$(game --where --save-dir "$tmp/x")" = "$tmp/x/levels.dat" ] || fail "--where with --save-dir"

# A save folder that cannot be made: the game still runs, on the defaults.
game --headless --frames 3 --save-dir "$tmp/plain/folder" 2>"$tmp/err" || fail "run with an unusable save folder"
grep -q "progress not saved" "$tmp/err" || fail "no warning about the unsaved progress"
echo ok
