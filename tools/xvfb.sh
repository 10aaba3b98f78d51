# Sourced by the measuring scripts. start_xvfb starts an Xvfb of the size in $1 and sets
# $display to it and $xvfb to its process. $work must be a scratch folder.
# Xvfb picks a free display itself: a guessed number may be another X
# server's, and the game would then be measured on (and shown to) that one.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        [ -n "$(sed -n 1p "$work/display")" ] && break
        sleep 0.1
    done
    display=:$(sed -n 1p "$work/display")
    [ "$display" != : ] || { echo "Xvfb did not start"; exit 1; }
}

# Presses each named key on $display in turn, as a person would: a short
# press, then two seconds for the game to answer it.
press_keys() {
    for k in "$@"; do
        DISPLAY=$display xdotool keydown "$k"
        sleep 0.15
        DISPLAY=$display xdotool keyup "$k"
        sleep 2
    done
}
