# A zap as a metal block vanishes: a buzzing sweep falling fast from high to
# low, with a metallic ring from a fast wobble, over a hiss.
tone zap.wav 0.34 sine 90 gain -6 synth 0.34 square fmod 2600/150 lowpass 4500 fade q 0.002 0.34 0.2
tone hiss.wav 0.2 whitenoise highpass 1500 lowpass 4800 fade h 0 0.2 0.19 gain -10
mix effect.wav zap.wav hiss.wav
