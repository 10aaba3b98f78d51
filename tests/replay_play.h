// Plays a level headless, without sound, as a replay script drives it, and
// lets a test look at the game at the end of every frame.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "app/replay.h"
#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"
#include "temp_folder.h"

namespace tumbrix::testing {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The replay of level n kept with the tests.
inline std::filesystem::path replayOf(int level) {
    return std::filesystem::path(TUMBRIX_SOURCE_DIR) / "tests/replays" /
           ("level" + std::to_string(level) + ".replay");
}

using FrameLook = std::function<void(Tumbrix&, HeadlessPlatform&)>;

// Level `level` with the keys and seed of `options`, on a fresh save, until
// it ends (or the options' last frame).
inline void playLevel(int level, HeadlessOptions options, const GameSetup& extra,
                      const FrameLook& look) {
    options.withMixer = false;
    HeadlessPlatform platform(std::move(options));
    TempFolder save;
    GameSetup setup = extra;
    setup.saveDir = save.str();
    Tumbrix g(platform, setup);
    g.onFrameEnd = [&] { look(g, platform); };
    g.startUp();
    g.random.reseed(platform.randomSeed());
    try {
        g.playOneLevel(int16_t(level));
    } catch (const ProgramEnd&) {
    }
}

// The level of a replay file, played with its keys, seed and level text.
inline void playReplay(const std::filesystem::path& path, const FrameLook& look) {
    const Replay replay = parseReplay(readFile(path), path.string());
    HeadlessOptions options;
    options.seed = replay.seed;
    options.keys = parseKeyScript(replay.keys);
    GameSetup setup;
    if (replay.levelFile) setup.levelText = readFile(*replay.levelFile);
    playLevel(replay.level, std::move(options), setup, look);
}

}  // namespace tumbrix::testing
