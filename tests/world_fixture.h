// A game on the headless platform with one small level loaded, for the tests
// of the world's behaviour: build it from a level text, hold keys, step.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"

namespace tumbrix::testing {

// A level text from its lines: CR LF line ends and the terminator added.
inline std::string levelLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text + "0,0,0\r\n";
}

inline std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(TUMBRIX_SOURCE_DIR) + "/tests/fixtures/world/" + name,
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A level text with more lines added before its terminator.
inline std::string withLines(const std::string& text, std::initializer_list<std::string> lines) {
    std::string out = text.substr(0, text.rfind("0,0,0"));
    for (const std::string& line : lines) out += line + "\r\n";
    return out + "0,0,0\r\n";
}

inline HeadlessOptions quietOptions(uint32_t seed, KeyScript keys = {}) {
    HeadlessOptions o;
    o.seed = seed;
    o.keys = std::move(keys);
    o.withMixer = false;  // no sound device: the world runs the same without
    return o;
}

inline GameSetup setupWith(const std::string& text,
                           const std::string& saveName = "test-save-world") {
    GameSetup s;
    s.saveDir = std::string(TUMBRIX_BINARY_DIR) + "/" + saveName;
    std::filesystem::create_directories(s.saveDir);
    s.levelText = text;
    return s;
}

struct WorldGame {
    explicit WorldGame(const std::string& text, uint32_t seed = 1)
        : platform(quietOptions(seed)), game(platform, setupWith(text)) {
        game.startUp();
        game.random.reseed(seed);  // whether levels.dat had to be made or not
        game.LoadLevel(1);
    }

    // n world steps with these keys held.
    void step(int n = 1, std::vector<int> keys = {}) {
        platform.holdKeys(std::move(keys));
        for (int i = 0; i < n; ++i) game.onePlayLoop(kTrue);
    }

    Character& player() { return game.characters[0]; }
    LevelObject& playerObject() { return game.objects[size_t(player().numObject)]; }
    Character& character(int i) { return game.characters[size_t(i)]; }
    LevelObject& objectOf(int character) {
        return game.objects[size_t(game.characters[size_t(character)].numObject)];
    }

    HeadlessPlatform platform;
    Tumbrix game;
};

}  // namespace tumbrix::testing
