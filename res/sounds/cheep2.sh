# A chick's chirp: two quick whistles, one swooping up and a longer one
# falling back with a little flutter.
tone up.wav 0.055 sine 2000/3300 fade h 0.008 0.055 0.02
tone down.wav 0.085 sine 3400/2300 tremolo 45 40 fade h 0.006 0.085 0.05
later 0.075 down.wav down-later.wav
mix effect.wav up.wav down-later.wav
# Heard all the time, so it sits a little over the other effects.
loudness=-14.5
