# A short bleat, "meh-eh-eh": two buzzing voices a few hertz apart whose
# loudness quavers about twenty-four times a second, shaped by the formants
# of an open vowel, the pitch sagging a little.
tone a.wav 0.5 sawtooth 330:290
tone b.wav 0.5 sawtooth 336:293
mix voice.wav a.wav b.wav
sx voice.wav effect.wav tremolo 24 55 highpass 250 equalizer 750 1.5q +9 equalizer 1250 2q +7 \
    equalizer 2600 3q +4 lowpass 3600 fade q 0.03 0.5 0.22
# Heard all the time, so it sits a little over the other effects.
loudness=-14.5
