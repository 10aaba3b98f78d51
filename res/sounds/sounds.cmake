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
# Every track is brought to this RMS level, 8 dB under the effects' loudness
# (tools/soundtool/effect.sh), so the music carries the mood under them.
set(TUMBRIX_MUSIC_RMS_DB -23)

add_executable(soundtool tools/soundtool/soundtool.cpp)

set(_sounds_dir "${CMAKE_BINARY_DIR}/sounds")
set(_sound_tools "${CMAKE_SOURCE_DIR}/tools/soundtool")
file(MAKE_DIRECTORY "${_sounds_dir}")
set(_sound_outputs "")

# Every sound of the game's table: effects from their recipes (stored as
# 8-bit PCM, or MPEG Layer-3 coded), music from its tune.
tumbrix_sound_list(_sounds)
foreach(_entry ${_sounds})
    string(REPLACE "|" ";" _parts "${_entry}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _rate)
    list(GET _parts 2 _kind)
    set(_out "${_sounds_dir}/${_name}.wav")
    if(_kind STREQUAL "Music")
        set(_tune "${CMAKE_SOURCE_DIR}/res/music/${_name}.abc")
        add_custom_command(OUTPUT "${_out}"
            COMMAND bash "${_sound_tools}/music.sh" "${_tune}" "${_out}" $<TARGET_FILE:soundtool>
                    "${TUMBRIX_SOUNDFONT}" ${TUMBRIX_MUSIC_RMS_DB} ${_rate}
            DEPENDS "${_tune}" "${_sound_tools}/music.sh" soundtool
            COMMENT "Rendering music ${_name}")
    else()
        set(_recipe "${CMAKE_SOURCE_DIR}/res/sounds/${_name}.sh")
        set(_how pcm)
        if(_kind STREQUAL "MpegCoded")
            set(_how mp3)
        endif()
        add_custom_command(OUTPUT "${_out}"
            COMMAND bash "${_sound_tools}/effect.sh" "${_recipe}" "${_out}" ${_rate} ${_how}
                    $<TARGET_FILE:soundtool>
            DEPENDS "${_recipe}" "${_sound_tools}/effect.sh" soundtool
            COMMENT "Making sound ${_name}")
    endif()
    tumbrix_resource(WAVE ${_name} "${_out}")
    list(APPEND _sound_outputs "${_out}")
endforeach()

add_custom_target(sounds DEPENDS ${_sound_outputs})
