// Helpers for tests of the screens: quiet headless runs driven by key
// scripts, stopped by the platform's last frame.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "test_game.h"

namespace tumbrix::screens {

inline HeadlessOptions scripted(std::string_view keys, int lastFrame) {
    HeadlessOptions o;
    o.keys = parseKeyScript(keys);
    o.lastFrame = lastFrame;
    o.withMixer = false;
    return o;
}

// Runs `screen`; false when the platform's last frame came first.
inline bool runsToEnd(const std::function<void()>& screen) {
    try {
        screen();
        return true;
    } catch (const ProgramEnd&) {
        return false;
    }
}

// Calls `watch` at the end of every frame with the number of that frame.
inline void watchFrames(TestGame& t, std::function<void(int)> watch) {
    t.game.onFrameEnd = [&t, watch = std::move(watch)] { watch(t.platform.framesEnded() + 1); };
}

}  // namespace tumbrix::screens
