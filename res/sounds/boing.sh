# A springy bounce: two twangy tones sliding upward a little apart in pitch,
# so they beat against each other in a wobble that slows down as the spring
# rings out. Pitched low enough to stay round when the chicks play it nearly
# twice as fast.
tone a.wav 0.5 triangle 150:262 fade q 0.004 0.5 0.42
tone b.wav 0.5 triangle 176:270 fade q 0.004 0.5 0.42
tone ring.wav 0.35 sine 450:790 fade q 0.004 0.35 0.33 gain -8
mix effect.wav a.wav b.wav ring.wav
sx effect.wav out.wav lowpass 2400
mv out.wav effect.wav
