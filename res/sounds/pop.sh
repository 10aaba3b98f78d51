# A soft pop: a round drop in pitch, like a cork, over a tiny breath of noise.
# A second drop two octaves up and the breath's upper half give it the bite
# that keeps it heard on small speakers, which drop most of the low one.
tone drop.wav 0.09 sine 700/110 fade h 0.002 0.09 0.075
tone bright.wav 0.05 sine 2400/700 fade h 0.001 0.05 0.045 gain -7
tone puff.wav 0.03 pinknoise highpass 900 lowpass 3600 fade h 0.001 0.03 0.028 gain -6
mix effect.wav drop.wav bright.wav puff.wav
