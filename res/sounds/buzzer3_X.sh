# A low "no" buzzer: two short blasts of two square waves a little apart in
# pitch, so they beat and growl.
tone a.wav 0.2 square 98 synth 0.2 square mix 104 lowpass 2400 fade t 0.005 0.2 0.02
tone b.wav 0.26 square 98 synth 0.26 square mix 104 lowpass 2400 fade t 0.005 0.26 0.06
later 0.27 b.wav b-later.wav
mix effect.wav a.wav b-later.wav
