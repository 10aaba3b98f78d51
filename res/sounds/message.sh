# A short jingle as the result panel appears: four plucked notes up to the
# octave, short-long rhythm, like a toy xylophone.
note() { tone "$1" "$3" pluck "$2" fade p 0 "$3" "$(awk -v l="$3" 'BEGIN {print l * 0.9}')"; }
note a.wav G5 0.09
note b.wav C6 0.09
note c.wav E6 0.09
note d.wav G6 0.4
join effect.wav a.wav b.wav c.wav d.wav
