#!/usr/bin/env bash
# Renders one looping music track from its ABC tune.
#
#   music.sh TUNE.abc OUT.wav SOUNDTOOL SOUNDFONT RMS-DB RATE
#
# The tune is turned into MIDI twice, once as written and once with its body
# (everything after the header's K: line) played twice over; the difference
# of the two playing times is the exact loop length. fluidsynth renders the
# two-pass version without an audio device, and one loop length is cut from
# the second pass, so the release and reverb of the first pass's last notes
# run on into the loop's start and the loop joins itself without a click.
# The loop is mixed to mono, gently compressed, converted to the stored rate,
# brought to the given RMS level (the same for every track) and stored as
# 8-bit unsigned PCM with triangular dither.
set -euo pipefail

tune=$(realpath "$1")
out=$(realpath -m "$2")
soundtool=$(realpath "$3")
soundfont=$4
rms=$5
rate=${6:-11025}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
sx() { sox -R -V1 "$@"; }

header_end=$(grep -n -m1 '^K:' "$tune" | cut -d: -f1)
[ -n "$header_end" ] || { echo "$tune has no K: line" >&2; exit 1; }
head -n "$header_end" "$tune" >header.abc
tail -n +"$((header_end + 1))" "$tune" >body.abc
cat header.abc body.abc >once.abc
cat header.abc body.abc body.abc >twice.abc
abc2midi once.abc -silent -o once.mid >/dev/null
abc2midi twice.abc -silent -o twice.mid >/dev/null
loop_us=$(($("$soundtool" midi-length twice.mid) - $("$soundtool" midi-length once.mid)))
loop=$(((loop_us * rate + 500000) / 1000000))

# The soundfont is rendered at 22050 Hz: twice the stored rate leaves room for
# the final conversion's filter and takes half the time of a 44.1 kHz render.
# A gentle compressor (no look-ahead delay, which would move the loop) lifts
# the quiet passages so that they stay well clear of the hiss of 8-bit
# samples, and leaves the loud ones as they are.
fluidsynth -ni -q -r 22050 -O float -T wav -F render.wav "$soundfont" twice.mid >/dev/null
sx render.wav -b 32 -e float mono.wav channels 1 \
    compand 0.03,0.5 6:-70,-64,-45,-36,-25,-22,0,-6 -4 -90 rate -v "$rate"
have=$(soxi -s mono.wav)
if [ "$have" -lt $((2 * loop)) ]; then  # the render stops at the last note's end
    sx mono.wav padded.wav pad 0 "$(((2 * loop - have) + 1))s"
    mv padded.wav mono.wav
fi
sx mono.wav loop.wav trim "${loop}s" "${loop}s"

level=$(sx loop.wav -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
peak=$(sx loop.wav -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
gain=$(awk -v want="$rms" -v have="$level" 'BEGIN {printf "%.2f", want - have}')
if awk -v p="$peak" -v g="$gain" 'BEGIN {exit !(p + g > -0.5)}'; then
    echo "$tune: at $rms dB RMS the peak would reach $(awk -v p="$peak" -v g="$gain" 'BEGIN {print p + g}') dBFS" >&2
    exit 1
fi
sx loop.wav -b 8 -e unsigned-integer "$out" gain "$gain" dither
