# A soft pop: a round drop in pitch, like a cork, over a tiny breath of noise.
tone drop.wav 0.09 sine 700/110 fade h 0.002 0.09 0.075
tone puff.wav 0.03 pinknoise lowpass 1800 fade h 0.001 0.03 0.028 gain -8
mix effect.wav drop.wav puff.wav
