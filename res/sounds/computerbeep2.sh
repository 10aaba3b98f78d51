# A friendly beep: two soft square tones a fifth apart.
tone a.wav 0.07 square 880 lowpass 3000 fade h 0.003 0.07 0.01
tone b.wav 0.1 square 1320 lowpass 3000 fade h 0.003 0.1 0.04
join effect.wav a.wav b.wav
# A menu sound: a little under the game's own effects.
loudness=-16
