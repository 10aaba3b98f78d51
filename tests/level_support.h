// Level tests: fixture texts and a game whose level text is given directly.
#pragma once

#include <memory>
#include <string>

#include "headless_game.h"

namespace tumbrix::testing {

inline std::string fixtureLevel(const std::string& name) {
    const std::vector<uint8_t> b =
        readBytes(std::string(TUMBRIX_SOURCE_DIR) + "/tests/fixtures/levels/" + name);
    return std::string(b.begin(), b.end());
}

// A game, not started, that reads `text` as every level, with its save file
// in a fresh folder.
struct GameWithText : HeadlessGame {
    explicit GameWithText(std::optional<std::string> text, uint32_t seed = 1)
        : HeadlessGame(quietOptions(seed), std::move(text)) {
        game.random.reseed(seed);
    }
};

}  // namespace tumbrix::testing
