# A springy bounce: a low twang whose pitch wobbles fast and slows down, like
# a door stop flicked, sliding upward as it rings out. Pitched low enough to
# stay round when the chicks play it nearly twice as fast.
tone body.wav 0.5 sine 26/9 gain -4 synth 0.5 triangle fmod 150/260 \
    fade q 0.004 0.5 0.42 lowpass 2400
tone ring.wav 0.5 sine 26/9 gain -4 synth 0.5 sine fmod 300/520 fade q 0.004 0.5 0.46 gain -9
mix effect.wav body.wav ring.wav
