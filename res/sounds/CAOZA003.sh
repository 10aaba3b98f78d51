# A fanfare for the win picture: brassy chords, ta-ta-ta-taaa, then a long
# bright final chord over a low root, with a gentle vibrato.
chord() {  # chord FILE SECONDS NOTE...: sawtooth voices with vibrato, mixed
    local file=$1 length=$2
    shift 2
    local voices=() i=0
    for note in "$@"; do
        tone "v$i.wav" "$length" sine 5.5 gain -24 synth "$length" sawtooth fmod "$note" \
            lowpass 2600 fade q 0.015 "$length" "$(awk -v l="$length" 'BEGIN {print l * 0.4}')"
        voices+=("v$i.wav")
        i=$((i + 1))
    done
    mix "$file" "${voices[@]}"
}
chord a.wav 0.13 G4 C5 E5
chord b.wav 0.13 G4 C5 E5
chord c.wav 0.13 G4 C5 E5
chord d.wav 0.42 A4 C5 F5
chord e.wav 1.4 C3 G4 C5 E5 G5
join effect.wav a.wav b.wav c.wav d.wav e.wav
