# A tiny squeak-tick for menu moves and counting: a very short upward blip
# starting on a click.
tone blip.wav 0.035 sine 1800/2600 fade h 0.001 0.035 0.025
tone click.wav 0.004 whitenoise lowpass 3000 gain -6
mix effect.wav blip.wav click.wav
# A menu sound: a little under the game's own effects.
loudness=-16
