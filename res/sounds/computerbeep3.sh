# The brighter beep of a new record: three quick rising tones, a little
# brassier than the plain beep, the last one held.
tone a.wav 0.06 square 1047 lowpass 4500 fade h 0.002 0.06 0.01
tone b.wav 0.06 square 1319 lowpass 4500 fade h 0.002 0.06 0.01
tone c.wav 0.16 square 1568 synth 0.16 square mix 1572 lowpass 4500 fade h 0.002 0.16 0.08
join effect.wav a.wav b.wav c.wav
# A menu sound: a little under the game's own effects.
loudness=-16
