#!/bin/bash
# Bad files and bad options: each is refused at once with a message that
# names the fault (a FIFO or a device is never waited on or read for ever),
# and nothing outside the save folder is touched.
set -u
tumbrix=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

mkdir "$tmp/save" "$tmp/fifo-save"
mkfifo "$tmp/fifo" "$tmp/fifo-save/levels.dat"
truncate -s 8388609 "$tmp/huge.keys"
printf '1,"Deep",1\r\n2,7000,8000\r\n6,7000,31400\r\n0,0,0\r\n' > "$tmp/deep.txt"

# expect EXIT-CODE MESSAGE -- ARGS...: the run ends within seconds with that
# code and a stderr line holding MESSAGE.
expect() {
    local code=$1 message=$2
    shift 3
    timeout 20 "$tumbrix" "$@" >/dev/null 2>"$tmp/err"
    local got=$?
    if [ "$got" != "$code" ] || ! grep -qF -- "$message" "$tmp/err"; then
        echo "FAIL: $* gave $got: $(cat "$tmp/err") (wanted $code, '$message')"
        failed=1
    fi
}
h=(--headless --save-dir "$tmp/save")
expect 1 "fifo-save/levels.dat is not a regular file" -- --headless --save-dir "$tmp/fifo-save" --frames 3
expect 1 "/dev/zero is not a regular file" -- "${h[@]}" --keys /dev/zero
expect 1 "$tmp/fifo is not a regular file" -- "${h[@]}" --level-file "$tmp/fifo"
expect 1 "$tmp/fifo is not a regular file" -- "${h[@]}" --replay "$tmp/fifo"
expect 1 "huge.keys is larger than 8388608 bytes" -- "${h[@]}" --keys "$tmp/huge.keys"
expect 1 "line 3: y 31400 lies too far down" -- "${h[@]}" --level-file "$tmp/deep.txt"
expect 1 "--seed wants a whole number from 0 to 4294967295, not ''" -- "${h[@]}" --seed ""
expect 1 "--frames wants a whole number from 1 to 100000000, not ' '" -- "${h[@]}" --frames " "
expect 1 "--shot wants a whole number from 0 to 100000000, not ''" -- "${h[@]}" --shot ":x.png"
expect 1 "--shot 9:$tmp/a.png lies beyond --frames 3, so it would never be written" -- "${h[@]}" --frames 3 --shot "9:$tmp/a.png"
expect 1 "cannot write the screenshot /dev/full" -- "${h[@]}" --frames 3 --shot 2:/dev/full
expect 1 "cannot write the screenshot /dev/full; cannot write the state $tmp/no/state.json" -- "${h[@]}" --frames 3 --shot 2:/dev/full --state "$tmp/no/state.json"
# Blanks around a number count alike on both sides.
expect 1 "--shot 7:$tmp/a.png lies beyond --frames 3" -- "${h[@]}" --frames " 3" --shot "7 :$tmp/a.png"
"$tumbrix" "${h[@]}" --frames "3 " --shot " 2 :$tmp/b.png" --seed " 4" || { echo "FAIL: blanks around numbers"; failed=1; }
[ -s "$tmp/b.png" ] || { echo "FAIL: no screenshot with blanks around its frame"; failed=1; }
# A run that ends before a screenshot's frame says so.
expect 0 "no screenshot $tmp/late.png: the run ended at frame 200, before frame 5000" -- "${h[@]}" --replay tests/fixtures/world/chicks.replay --shot "5000:$tmp/late.png"

[ -p "$tmp/fifo" ] && [ -p "$tmp/fifo-save/levels.dat" ] || { echo "FAIL: a FIFO was replaced"; failed=1; }
[ "$(ls "$tmp/fifo-save")" = levels.dat ] || { echo "FAIL: the FIFO's folder changed"; failed=1; }
[ "$failed" = 0 ] && echo ok
exit "$failed"
