# An alert as the switch is hit: three quick siren whoops, each sliding up.
tone whoop.wav 0.14 sawtooth 650/1150 lowpass 3200 fade h 0.005 0.14 0.03
tone last.wav 0.22 sawtooth 650/1250 lowpass 3200 fade h 0.005 0.22 0.1
join effect.wav whoop.wav whoop.wav last.wav
