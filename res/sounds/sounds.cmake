# The game's sounds: effects from the sox recipes in res/sounds, music from
# the ABC tunes in res/music, all rendered at build time with Debian's tools
# (sox, lame, abc2midi, fluidsynth) and registered as WAVE resources.

find_program(TUMBRIX_SOX sox REQUIRED)
find_program(TUMBRIX_LAME lame REQUIRED)
find_program(TUMBRIX_ABC2MIDI abc2midi REQUIRED)
find_program(TUMBRIX_FLUIDSYNTH fluidsynth REQUIRED)
set(TUMBRIX_SOUNDFONT "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3" CACHE FILEPATH
    "General MIDI soundfont the music is rendered with")
if(NOT EXISTS "${TUMBRIX_SOUNDFONT}")
    message(FATAL_ERROR "soundfont ${TUMBRIX_SOUNDFONT} not found: install fluidr3mono-gm-soundfont")
endif()
# Every track is brought to this loudness, well under the effects' -1 dBFS
# peaks.
set(TUMBRIX_MUSIC_RMS_DB -23)

add_executable(soundtool tools/soundtool/soundtool.cpp)

set(_sounds_dir "${CMAKE_BINARY_DIR}/sounds")
set(_sound_tools "${CMAKE_SOURCE_DIR}/tools/soundtool")
file(MAKE_DIRECTORY "${_sounds_dir}")
set(_sound_outputs "")

# Effects: resource name, stored rate, and how it is stored. Ids 1 and 7
# share "boing"; "burp2_x" is MPEG Layer-3 coded.
set(_effects
    boing 11025 pcm         cheep2 11025 pcm        pop 8000 pcm
    sheep 11025 pcm         burp2_x 22050 mp3       buzzer3_X 11025 pcm
    mice 8000 pcm           cartoon118 11025 pcm    thunk 22050 pcm
    chime_up 11025 pcm      chime_down 11025 pcm    computerbeep2 11025 pcm
    computerbeep3 11025 pcm message 11025 pcm       alerte_3 11025 pcm
    fx22 11025 pcm          CAOZA003 22050 pcm)
list(LENGTH _effects _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 3)
    math(EXPR _j "${_i} + 1")
    math(EXPR _k "${_i} + 2")
    list(GET _effects ${_i} _name)
    list(GET _effects ${_j} _rate)
    list(GET _effects ${_k} _kind)
    set(_recipe "${CMAKE_SOURCE_DIR}/res/sounds/${_name}.sh")
    set(_out "${_sounds_dir}/${_name}.wav")
    add_custom_command(OUTPUT "${_out}"
        COMMAND bash "${_sound_tools}/effect.sh" "${_recipe}" "${_out}" ${_rate} ${_kind}
                $<TARGET_FILE:soundtool>
        DEPENDS "${_recipe}" "${_sound_tools}/effect.sh" soundtool
        COMMENT "Making sound ${_name}")
    tumbrix_resource(WAVE ${_name} "${_out}")
    list(APPEND _sound_outputs "${_out}")
endforeach()

# Music: title, level selection, level runs.
foreach(_name out4 out out2)
    set(_tune "${CMAKE_SOURCE_DIR}/res/music/${_name}.abc")
    set(_out "${_sounds_dir}/${_name}.wav")
    add_custom_command(OUTPUT "${_out}"
        COMMAND bash "${_sound_tools}/music.sh" "${_tune}" "${_out}" $<TARGET_FILE:soundtool>
                "${TUMBRIX_SOUNDFONT}" ${TUMBRIX_MUSIC_RMS_DB}
        DEPENDS "${_tune}" "${_sound_tools}/music.sh" soundtool
        COMMENT "Rendering music ${_name}")
    tumbrix_resource(WAVE ${_name} "${_out}")
    list(APPEND _sound_outputs "${_out}")
endforeach()

add_custom_target(sounds DEPENDS ${_sound_outputs})
