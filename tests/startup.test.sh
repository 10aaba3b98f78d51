#!/usr/bin/env bash
# The executable: the headless loading screen, the help text, and a clear
# one-line failure when no window can be opened.
set -euo pipefail
tumbrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tumbrix" --headless --save-dir "$work" --frames 1 --shot "0:$work/loading.png"
file "$work/loading.png" | grep -q 'PNG image data, 800 x 600' || { echo "no 800 x 600 loading screen"; exit 1; }
[ "$(stat -c %s "$work/levels.dat")" -eq 1003 ] || { echo "no new save file"; exit 1; }

"$tumbrix" --help | grep -q -- '--headless'
if "$tumbrix" --frames 3 2>/dev/null; then echo "--frames without --headless was accepted"; exit 1; fi

set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$tumbrix" --save-dir "$work" 2>&1 >/dev/null)
rc=$?
set -e
[ $rc -ne 0 ] || { echo "started without a display"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "expected one line, got: $out"; exit 1; }
case "$out" in tumbrix:*window*) ;; *) echo "unclear message: $out"; exit 1 ;; esac
echo "startup checks passed"
