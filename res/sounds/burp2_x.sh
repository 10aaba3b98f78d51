# A satisfied burp: a low, rough voice sliding down through an "uo-ah"
# vowel, its roughness from noise shaking the pitch.
tone effect.wav 0.62 brownnoise gain -6 synth 0.62 sawtooth fmod 105/72 \
    tremolo 31 45 lowpass 1500 equalizer 420 1q +8 equalizer 900 2q +5 highpass 60 \
    fade q 0.04 0.62 0.3
