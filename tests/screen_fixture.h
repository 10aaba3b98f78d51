// A game on the headless backend in a save folder of its own, started up to
// the point where the logo would play, for tests of what the player sees.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"

namespace tumbrix::testing {

inline std::string freshSaveDir() {
    static int serial = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tumbrix-screens-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline HeadlessOptions quietOptions(KeyScript keys = {}, int lastFrame = 0) {
    HeadlessOptions o;
    o.keys = std::move(keys);
    o.lastFrame = lastFrame;
    o.withMixer = false;
    return o;
}

struct ScreenGame {
    explicit ScreenGame(HeadlessOptions options = quietOptions(), std::string dir = freshSaveDir())
        : saveDir(std::move(dir)), platform(std::move(options)), game(platform, GameSetup{saveDir, {}}) {
        game.startUp();
    }
    ~ScreenGame() { std::filesystem::remove_all(saveDir); }

    // Calls `watch` at the end of every frame with the number of that frame.
    void watchFrames(std::function<void(int)> watch) {
        game.onFrameEnd = [this, watch = std::move(watch)] { watch(platform.framesEnded() + 1); };
    }

    std::string saveDir;
    HeadlessPlatform platform;
    Tumbrix game;
};

// Runs `screen` until it returns or the platform reaches its last frame.
template <class F>
bool runsToEnd(F&& screen) {
    try {
        screen();
        return true;
    } catch (const ProgramEnd&) {
        return false;
    }
}

}  // namespace tumbrix::testing
