#!/usr/bin/env bash
# Spectrograms and levels of every generated sound, for listening tests and
# review by eye: one PNG per effect (whole sound) and per music track (its
# first minute), and levels.txt with each file's length, peak and RMS.
#
#   tools/sound-review.sh BUILD-DIR [OUT-DIR]   (default OUT-DIR: BUILD-DIR/sound-review)
#
# Run after building, so BUILD-DIR/sounds holds the rendered files. Sound 6
# is MPEG coded inside its WAVE file, which sox cannot read; it is shown from
# the lame stream the build keeps beside it, decoded by lame.
set -euo pipefail

build=$(realpath "$1")
out=$(realpath -m "${2:-$build/sound-review}")
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
music=" out4 out out2 "

: >"$out/levels.txt"
for wav in "$build"/sounds/*.wav; do
    name=$(basename "$wav" .wav)
    src=$wav
    if [ "$name" = burp2_x ]; then
        src=$scratch/burp2_x.wav
        lame --quiet --decode "$build/sounds/burp2_x.mp3" "$src"
    fi
    if [[ $music == *" $name "* ]]; then
        sox "$src" -n trim 0 60 spectrogram -x 1200 -y 257 -t "$name (first minute)" -o "$out/$name.png"
    else
        sox "$src" -n spectrogram -x 600 -y 257 -t "$name" -o "$out/$name.png"
    fi
    sox "$src" -n stats 2>&1 | awk -v n="$name" -v len="$(soxi -D "$src")" \
        '/^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rms = $4} END {printf "%-14s %8.3f s  peak %6s dBFS  RMS %6s dBFS\n", n, len, pk, rms}' \
        >>"$out/levels.txt"
done
cat "$out/levels.txt"
echo "spectrograms in $out"
