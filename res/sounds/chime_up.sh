# A rising magic chime: bell tones up a major arpeggio, each ringing on
# under the next, with a shimmer.
notes=(1047 1319 1568 2093)
parts=()
for i in "${!notes[@]}"; do
    f=${notes[$i]}
    tone "f$i.wav" 0.7 sine "$f" fade p 0.002 0.7 0.68
    tone "h$i.wav" 0.25 sine "$((f * 3))" fade p 0.002 0.25 0.24 gain -12
    mix "n$i.wav" "f$i.wav" "h$i.wav"
    sx "n$i.wav" "d$i.wav" tremolo 9 30 pad "$(awk -v i="$i" 'BEGIN {print i * 0.075}')"
    parts+=("d$i.wav")
done
mix effect.wav "${parts[@]}"
