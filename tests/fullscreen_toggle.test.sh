#!/usr/bin/env bash
# F11 under a bare X server (no window manager to help): full screen covers
# the display, and going back to a window gives the window its own size
# again, whether the game started in a window or full screen.
set -euo pipefail
tumbrix=$1
skip() { echo "SKIPPED: $*"; exit 77; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || skip "needs Xvfb and xdotool"
work=$(mktemp -d)
xvfb=
game=
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -n "$(sed -n 1p "$work/display")" ] && break
    sleep 0.1
done
export DISPLAY=:$(sed -n 1p "$work/display")
[ "$DISPLAY" != : ] || skip "Xvfb did not start"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_PICTURES_DIR=$work/pictures
export SDL_AUDIODRIVER=dummy

size() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
# The window reaches the size within a few seconds, or the check fails.
expect() {
    local window=$1 want=$2 what=$3
    for _ in $(seq 50); do
        [ "$(size "$window")" = "$want" ] && return 0
        sleep 0.1
    done
    echo "$what: the window is $(size "$window"), not $want"
    exit 1
}

# start option, the size it starts at, the size after one F11, after two
while read -r start first second; do
    option=()
    [ "$start" = window ] && option=(--window)
    "$tumbrix" "${option[@]}" --save-dir "$work/save" >/dev/null 2>"$work/err" &
    game=$!
    window=$(timeout 10 xdotool search --sync --name '^Tumbrix$' | head -n 1)
    [ -n "$window" ] || { cat "$work/err"; echo "no window"; exit 1; }
    expect "$window" "$first" "started in $start"
    xdotool key F11
    expect "$window" "$second" "started in $start, one F11"
    xdotool key F11
    expect "$window" "$first" "started in $start, F11 twice"
    kill $game
    wait $game 2>/dev/null || true
    game=
done <<'EOF'
window 800x600 1280x720
fullscreen 1280x720 800x600
EOF
echo "F11 goes to full screen and back to a window of its own size"
