// Level tests: fixture texts and a game whose level text is given directly.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"
#include "temp_folder.h"

namespace tumbrix::testing {

inline std::string fixtureLevel(const std::string& name) {
    const std::vector<uint8_t> b =
        readBytes(std::string(TUMBRIX_SOURCE_DIR) + "/tests/fixtures/levels/" + name);
    return std::string(b.begin(), b.end());
}

// A game, not started, that reads `text` as every level, with its save file
// in a fresh folder.
struct GameWithText {
    explicit GameWithText(std::optional<std::string> text, uint32_t seed = 1) {
        HeadlessOptions o;
        o.withMixer = false;
        o.seed = seed;
        platform = std::make_unique<HeadlessPlatform>(o);
        game = std::make_unique<Tumbrix>(*platform, GameSetup{folder.str(), std::move(text)});
        game->random.reseed(seed);
    }
    TempFolder folder;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Tumbrix> game;
};

}  // namespace tumbrix::testing
