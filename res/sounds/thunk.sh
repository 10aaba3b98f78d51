# The sheep shrinking or growing: a hollow wooden "thunk", a falling knock
# with a short boxy resonance.
tone knock.wav 0.16 sine 230/85 fade h 0.002 0.16 0.14
tone wood.wav 0.07 sine 520 fade p 0.001 0.07 0.068 gain -8
tone hit.wav 0.012 pinknoise lowpass 2500 fade h 0 0.012 0.011 gain -6
mix effect.wav knock.wav wood.wav hit.wav
