// The game's 21 sounds: the resource each id loads, its stored rate and its
// repeat limit in frames.
#pragma once

#include <string_view>

namespace tumbrix {

inline constexpr int kSoundCount = 21;

struct SoundInfo {
    std::string_view resource;
    int storedRate;  // samples per second of the WAVE resource
    int limit;       // frames between two rate-limited plays
};

// Sound id 1..21.
constexpr SoundInfo soundInfo(int id) {
    constexpr SoundInfo kSounds[kSoundCount] = {
        {"boing", 11025, 10},
        {"cheep2", 11025, 5},
        {"pop", 8000, 3},
        {"sheep", 11025, 10},
        {"out", 11025, 10},
        {"burp2_x", 22050, 20},
        {"boing", 11025, 10},
        {"buzzer3_X", 11025, 4},
        {"out2", 11025, 10},
        {"mice", 8000, 3},
        {"cartoon118", 11025, 10},
        {"thunk", 22050, 10},
        {"chime_up", 11025, 10},
        {"chime_down", 11025, 10},
        {"computerbeep2", 11025, 10},
        {"computerbeep3", 11025, 10},
        {"message", 11025, 10},
        {"alerte_3", 11025, 10},
        {"fx22", 11025, 5},
        {"out4", 11025, 5},
        {"CAOZA003", 22050, 5},
    };
    return kSounds[id - 1];
}

}  // namespace tumbrix
