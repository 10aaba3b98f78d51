#!/bin/bash
# The build-time level check: passes good texts, names file and line of a bad one.
set -u
levelcheck="$(dirname "$1")/levelcheck"
fixtures=tests/fixtures/levels
fail() { echo "FAIL: $*"; exit 1; }

"$levelcheck" "$fixtures/every_code.txt" "$fixtures/signs.txt" || fail "good texts refused"
out=$("$levelcheck" "$fixtures/signs.txt" "$fixtures/two_players.txt" 2>&1)
[ $? -eq 1 ] || fail "a bad text passed"
[ "$out" = "$fixtures/two_players.txt: line 4: a second player (code 2); the first is on line 2" ] ||
    fail "unexpected message: $out"
"$levelcheck" /nonexistent/level.txt 2>/dev/null
[ $? -eq 2 ] || fail "a missing file was not reported"
echo ok
