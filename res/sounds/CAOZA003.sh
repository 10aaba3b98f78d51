# A fanfare for the win picture: brassy chords, ta-ta-ta-taaa, then a long
# bright final chord over a low root, warmed by a slow chorus.
chord() {  # chord FILE SECONDS NOTE...: sawtooth voices, mixed
    local file=$1 length=$2
    shift 2
    local voices=() i=0
    for note in "$@"; do
        tone "v$i.wav" "$length" sawtooth "$note" lowpass 2600 \
            fade q 0.015 "$length" "$(awk -v l="$length" 'BEGIN {print l * 0.4}')"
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
join dry.wav a.wav b.wav c.wav d.wav e.wav
sx dry.wav effect.wav chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 20 50 40
