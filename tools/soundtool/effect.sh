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
# (so it never starts or stops on a click) and resampled to the stored rate.
# Then it is brought to its loudness: the RMS level of its loudest 100 ms (of
# all of it when shorter), after a high-pass at 80 Hz that leaves out the low
# end small speakers cannot play. Every effect sits at -15 dB by that
# measure, so no sound stands out from the others; a recipe may set
# `loudness` to move its sound a little (the bleat and the chirp, heard all
# the time, sit half a decibel over the rest; the menu ticks a decibel
# under). Its peak must stay under -1 dBFS, or the build stops. Last it is
# written as 8-bit unsigned mono PCM with triangular dither, or for mp3 coded
# by lame at 64 kbit/s and wrapped into a WAVE file by soundtool.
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

loudness=-15
# shellcheck source=/dev/null
source "$recipe"
[ -f effect.wav ] || { echo "$recipe made no effect.wav" >&2; exit 1; }

sx effect.wav -r "$rate" -c 1 -b 32 -e float stage.wav highpass 25 fade h 0.001 0 0.003 \
    rate -v "$rate"
# Loudest 100 ms RMS (of all of it when shorter) and peak, in dBFS.
have=$(sx stage.wav -t dat - highpass 80 | awk -v w="$((rate / 10))" '
    /^;/ {next}
    {e = $2 * $2; sum += e; if (n >= w) sum -= last[n % w]; last[n % w] = e; n++
     if (n >= w && sum > best) best = sum}
    END {if (n < w) {best = sum; w = n}; printf "%.2f\n", 10 * log(best / w) / log(10)}')
peak=$(sx stage.wav -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
gain=$(awk -v want="$loudness" -v have="$have" 'BEGIN {printf "%.2f", want - have}')
if awk -v p="$peak" -v g="$gain" 'BEGIN {exit !(p + g > -1.0)}'; then
    echo "$recipe: at $loudness dB its peak would reach $(awk -v p="$peak" -v g="$gain" \
        'BEGIN {print p + g}') dBFS" >&2
    exit 1
fi
finish=(gain "$gain")
case $kind in
pcm)
    sx stage.wav -b 8 -e unsigned-integer "$out" "${finish[@]}" dither
    ;;
mp3)
    sx stage.wav -b 16 -e signed-integer coded.wav "${finish[@]}" dither
    lame --quiet --noreplaygain -b 64 -m m coded.wav coded.mp3
    "$soundtool" wrap-mp3 coded.mp3 "$out"
    cp coded.mp3 "${out%.wav}.mp3"  # kept for review: sox reads no MP3 inside WAVE
    ;;
*)
    echo "unknown kind $kind" >&2
    exit 1
    ;;
esac
