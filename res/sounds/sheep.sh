# A short bleat, "meh-eh-eh": a buzzing voice whose pitch and loudness quaver
# about twenty-five times a second, shaped by the formants of an open vowel.
tone effect.wav 0.5 sine 24 gain -13 synth 0.5 sawtooth fmod 330/290 \
    tremolo 24 55 highpass 250 equalizer 750 1.5q +9 equalizer 1250 2q +7 equalizer 2600 3q +4 \
    lowpass 3600 fade q 0.03 0.5 0.22
