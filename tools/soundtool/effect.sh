#!/usr/bin/env bash
# Renders one sound effect from its recipe and stores it the way the game
# loads it.
#
#   effect.sh RECIPE OUT.wav RATE [pcm|mp3 SOUNDTOOL]
#
# A recipe is a bash fragment run in a scratch folder. It builds its sound at
# 44.1 kHz with the helpers below (sox in repeatable mode, so noise and
# dither come out the same on every build) and leaves it in `effect.wav`.
# Here it is freed of any DC offset, given a millisecond of fade at each end
# (so it never starts or stops on a click), resampled to the stored rate and
# peak-normalised to -1 dBFS; then it is written as 8-bit unsigned mono PCM,
# or for mp3 coded by lame at 64 kbit/s and wrapped into a WAVE file by
# soundtool.
set -euo pipefail

recipe=$(realpath "$1")
out=$(realpath -m "$2")
rate=$3
kind=${4:-pcm}
soundtool=${5:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# sox with fixed random numbers, quiet, 44.1 kHz mono by default.
sx() { sox -R -V1 "$@"; }
# A synthesised piece, 44.1 kHz mono float: tone FILE SECONDS SYNTH-ARGS
# [EFFECTS...] (sox reads where the synth arguments end and effects begin).
tone() {
    local file=$1 length=$2
    shift 2
    sx -n -r 44100 -c 1 -b 32 -e float "$file" synth "$length" "$@"
}
# The same piece starting later: later SECONDS IN OUT.
later() { sx "$2" "$3" pad "$1"; }
# Pieces sounding together: mix OUT IN...
mix() {
    local file=$1
    shift
    sx -m "$@" "$file"
}
# Pieces one after another: join OUT IN...
join() {
    local file=$1
    shift
    sx "$@" "$file"
}

# shellcheck source=/dev/null
source "$recipe"
[ -f effect.wav ] || { echo "$recipe made no effect.wav" >&2; exit 1; }

finish=(highpass 25 fade h 0.001 0 0.003 rate -v "$rate" gain -n -1)
case $kind in
pcm)
    sx effect.wav -r "$rate" -c 1 -b 8 -e unsigned-integer "$out" "${finish[@]}"
    ;;
mp3)
    sx effect.wav -r "$rate" -c 1 -b 16 -e signed-integer coded.wav "${finish[@]}"
    lame --quiet --noreplaygain -b 64 -m m coded.wav coded.mp3
    "$soundtool" wrap-mp3 coded.mp3 "$out"
    cp coded.mp3 "${out%.wav}.mp3"  # kept for review: sox reads no MP3 inside WAVE
    ;;
*)
    echo "unknown kind $kind" >&2
    exit 1
    ;;
esac
