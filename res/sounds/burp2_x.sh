# A satisfied burp: a low, rough voice sliding down through an "uo-ah"
# vowel; two close pitches and a fast flutter give it its gravel.
tone a.wav 0.62 sawtooth 105:72
tone b.wav 0.62 sawtooth 99:69
mix voice.wav a.wav b.wav
sx voice.wav effect.wav overdrive 8 tremolo 31 45 lowpass 1500 equalizer 420 1q +8 \
    equalizer 900 2q +5 highpass 60 fade q 0.04 0.62 0.3
