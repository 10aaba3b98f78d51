// Small rules shared by the menus: easing toward a resting place and the
// arrow keys' repeat.
#pragma once

#include <cstdint>

#include "base/numbers.h"

namespace tumbrix {

// v eases toward t by k: a k-th of the way each call, rounded, until it gets
// there (with small k it comes to rest a few pixels short).
inline void easeToward(int16_t& v, int t, double k) {
    if (v != t) v = round16(v + k * (t - v));
}

// A menu arrow acts on the first frame of a press and then, once held for
// more than 20 frames, on every frame. `frames` counts the frames held.
inline bool repeatPress(bool down, int16_t& frames) {
    if (!down) {
        frames = 0;
        return false;
    }
    const bool act = frames == 0 || frames > 20;
    ++frames;
    return act;
}

inline void capHold(int16_t& frames) {
    if (frames > 500) frames = 500;
}

}  // namespace tumbrix
