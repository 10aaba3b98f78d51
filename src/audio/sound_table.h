// The game's 21 sounds: the resource each id loads, its stored rate, its
// repeat limit in frames and how it is made and stored.
//
// This table is the one list of the game's sounds: the build reads it too
// (cmake/Resources.cmake, tumbrix_sound_list), to know which WAVE resources
// to render from res/sounds and res/music and which the game requires. Keep
// each entry on one line in the form below.
#pragma once

#include <string_view>

namespace tumbrix {

inline constexpr int kSoundCount = 21;

enum class SoundKind {
    Effect,     // a sox recipe res/sounds/NAME.sh, stored as 8-bit PCM
    MpegCoded,  // a sox recipe, stored MPEG Layer-3 coded
    Music,      // an ABC tune res/music/NAME.abc, stored as 8-bit PCM
};

struct SoundInfo {
    std::string_view resource;
    int storedRate;  // samples per second of the WAVE resource
    int limit;       // frames between two rate-limited plays
    SoundKind kind;
};

// Sound id 1..21.
constexpr SoundInfo soundInfo(int id) {
    using enum SoundKind;
    constexpr SoundInfo kSounds[kSoundCount] = {
        {"boing", 11025, 10, Effect},
        {"cheep2", 11025, 5, Effect},
        {"pop", 8000, 3, Effect},
        {"sheep", 11025, 10, Effect},
        {"out", 11025, 10, Music},
        {"burp2_x", 22050, 20, MpegCoded},
        {"boing", 11025, 10, Effect},
        {"buzzer3_X", 11025, 4, Effect},
        {"out2", 11025, 10, Music},
        {"mice", 8000, 3, Effect},
        {"cartoon118", 11025, 10, Effect},
        {"thunk", 22050, 10, Effect},
        {"chime_up", 11025, 10, Effect},
        {"chime_down", 11025, 10, Effect},
        {"computerbeep2", 11025, 10, Effect},
        {"computerbeep3", 11025, 10, Effect},
        {"message", 11025, 10, Effect},
        {"alerte_3", 11025, 10, Effect},
        {"fx22", 11025, 5, Effect},
        {"out4", 11025, 5, Music},
        {"CAOZA003", 22050, 5, Effect},
    };
    return kSounds[id - 1];
}

}  // namespace tumbrix
