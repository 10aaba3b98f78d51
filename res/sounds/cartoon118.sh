# A cartoon "ding" for a sign: a small bell, its partials spread the way a
# struck bell's are, the high ones fading first.
tone p1.wav 0.9 sine 1175 fade p 0.002 0.9 0.88
tone p2.wav 0.5 sine 2350 fade p 0.002 0.5 0.49 gain -6
tone p3.wav 0.3 sine 3243 fade p 0.002 0.3 0.29 gain -9
tone p4.wav 0.6 sine 587 fade p 0.004 0.6 0.58 gain -12
mix effect.wav p1.wav p2.wav p3.wav p4.wav
