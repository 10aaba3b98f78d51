#!/bin/bash
# Where levels.dat lives: --save-dir, else beside the executable when that
# folder is writable. A first start writes the 1003-byte default file there.
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$tmp/chosen" "$tmp/portable"
"$1" --headless --frames 3 --save-dir "$tmp/chosen" || fail "run with --save-dir"
[ "$(stat -c %s "$tmp/chosen/levels.dat")" = 1003 ] || fail "no default file in the --save-dir folder"

cp "$1" "$tmp/portable/tumbrix"
HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$tmp/portable/tumbrix" --headless --frames 3 || fail "portable run"
[ -f "$tmp/portable/levels.dat" ] || fail "levels.dat is not beside the executable"
[ ! -e "$tmp/xdg/tumbrix/levels.dat" ] || fail "levels.dat went to the data folder"

# A save folder that cannot be written: the game still runs, on the defaults.
"$1" --headless --frames 3 --save-dir "$tmp/missing/folder" 2>"$tmp/err" || fail "run with an unwritable save folder"
grep -q "progress not saved" "$tmp/err" || fail "no warning about the unsaved progress"
echo ok
