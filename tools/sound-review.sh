#!/usr/bin/env bash
# Spectrograms and levels of every generated sound, for listening tests and
# review by eye: one PNG per effect (whole sound) and per music track (its
# first minute), levels.txt with each file's length, peak, RMS and loudness
# (the RMS of its loudest 100 ms above 80 Hz, the measure the effects are
# matched by), and the game's own mix of level 1's replay (mix-level1.wav,
# its spectrogram and levels).
#
#   tools/sound-review.sh BUILD-DIR [OUT-DIR]   (default OUT-DIR: BUILD-DIR/sound-review)
#
# Run after building, so BUILD-DIR/sounds holds the rendered files. Sound 6
# is MPEG coded inside its WAVE file, which sox cannot read; it is shown from
# the lame stream the build keeps beside it, decoded by lame.
set -euo pipefail

build=$(realpath "$1")
out=$(realpath -m "${2:-$build/sound-review}")
source_dir=$(realpath "$(dirname "$0")/..")
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
music=" out4 out out2 "

loudness() {
    local rate
    rate=$(soxi -r "$1")
    sox "$1" -t dat - highpass 80 | awk -v w="$((rate / 10))" '
        /^;/ {next}
        {e = $2 * $2; sum += e; if (n >= w) sum -= last[n % w]; last[n % w] = e; n++
         if (n >= w && sum > best) best = sum}
        END {if (n < w) {best = sum; w = n}; printf "%.2f\n", 10 * log(best / w) / log(10)}'
}

levels() {  # levels NAME FILE
    sox "$2" -n stats 2>&1 | awk -v n="$1" -v len="$(soxi -D "$2")" -v loud="$3" \
        '/^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rms = $4}
         END {printf "%-14s %8.3f s  peak %6s dBFS  RMS %6s dBFS  loudness %6s dB\n", n, len, pk, rms, loud}'
}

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
        levels "$name" "$src" - >>"$out/levels.txt"
    else
        sox "$src" -n spectrogram -x 600 -y 257 -t "$name" -o "$out/$name.png"
        levels "$name" "$src" "$(loudness "$src")" >>"$out/levels.txt"
    fi
done

save=$(mktemp -d -p "$scratch")
"$build/tumbrix" --replay "$source_dir/tests/replays/level1.replay" --save-dir "$save" \
    --audio-out "$out/mix-level1.wav" >/dev/null
sox "$out/mix-level1.wav" -n spectrogram -x 1200 -y 513 -t "the game's mix of level 1's replay" \
    -o "$out/mix-level1.png"
levels mix-level1 "$out/mix-level1.wav" - >>"$out/levels.txt"
cat "$out/levels.txt"
echo "spectrograms in $out"
