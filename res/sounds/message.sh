# A short jingle as the result panel appears: four mallet notes up to the
# octave, short-short-short-long, each a round tone with a quick bright
# overtone a twelfth up, ringing on under the next like a toy xylophone.
starts=(0 0.09 0.18 0.27)
notes=(784 1047 1319 1568)  # G5 C6 E6 G6
lengths=(0.25 0.25 0.25 0.45)
parts=()
for i in "${!notes[@]}"; do
    f=${notes[$i]} length=${lengths[$i]}
    tone "f$i.wav" "$length" sine "$f" fade p 0.002 "$length" "$length"
    tone "o$i.wav" 0.06 sine "$((f * 3))" fade p 0.001 0.06 0.06 gain -8
    mix "m$i.wav" "f$i.wav" "o$i.wav"
    sx "m$i.wav" "n$i.wav" pad "${starts[$i]}"
    parts+=("n$i.wav")
done
mix effect.wav "${parts[@]}"
