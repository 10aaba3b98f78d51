// A game on the headless backend with a save folder of its own, removed
// afterwards: the one fixture the tests build their games on. It is not
// started; a level text given here stands for every level.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"
#include "temp_folder.h"

namespace tumbrix::testing {

// No sound device: the world runs the same without one.
inline HeadlessOptions quietOptions(uint32_t seed = 1, KeyScript keys = {}) {
    HeadlessOptions o;
    o.seed = seed;
    o.keys = std::move(keys);
    o.withMixer = false;
    return o;
}

struct HeadlessGame {
    explicit HeadlessGame(HeadlessOptions options = {},
                          std::optional<std::string> levelText = std::nullopt)
        : platform(std::move(options)),
          game(platform, GameSetup{folder.str(), std::move(levelText)}) {}

    // Start-up as far as the logo, as tests of the screens want it.
    Tumbrix& started() {
        game.startUp();
        return game;
    }

    Character& player() { return game.characters[0]; }
    LevelObject& playerObject() { return game.objects[size_t(player().numObject)]; }
    Character& character(int i) { return game.characters[size_t(i)]; }
    LevelObject& objectOf(int character) {
        return game.objects[size_t(game.characters[size_t(character)].numObject)];
    }

    TempFolder folder;  // first: the game's set-up names it
    HeadlessPlatform platform;
    Tumbrix game;
};

}  // namespace tumbrix::testing
