# A zap as a metal block vanishes: a buzzing square sweep falling fast from
# high to low, chopped by a fast flutter and swept by a flanger for a
# metallic ring, over a hiss.
tone zap.wav 0.34 square 2600-150 tremolo 70 60 flanger 0 3 20 70 2 lowpass 4500 fade q 0.002 0.34 0.2
tone hiss.wav 0.2 whitenoise highpass 1500 lowpass 4800 fade h 0 0.2 0.19 gain -10
mix effect.wav zap.wav hiss.wav
