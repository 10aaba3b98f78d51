# The sheep shrinking or growing: a hollow wooden "thunk", a falling knock
# with a short boxy resonance. The knock alone lives under 250 Hz, which
# laptop speakers hardly play, so the wood's upper modes ring over it for a
# moment and a bright tap marks the hit: the thunk carries on any speaker.
tone knock.wav 0.16 sine 230/85 fade h 0.002 0.16 0.14
tone wood.wav 0.07 sine 520 fade p 0.001 0.07 0.068 gain -8
tone box.wav 0.06 sine 1180/760 fade p 0.001 0.06 0.058 gain -7
tone ring.wav 0.035 sine 1560 fade p 0.001 0.035 0.034 gain -12
tone hit.wav 0.012 pinknoise highpass 1500 lowpass 5000 fade h 0 0.012 0.011 gain -5
mix effect.wav knock.wav wood.wav box.wav ring.wav hit.wav
