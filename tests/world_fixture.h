// A game on the headless platform with one small level loaded, for the tests
// of the world's behaviour: build it from a level text, hold keys, step.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "headless_game.h"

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

struct WorldGame : HeadlessGame {
    explicit WorldGame(const std::string& text, uint32_t seed = 1)
        : HeadlessGame(quietOptions(seed), text) {
        game.startUp();
        game.random.reseed(seed);  // start-up drew the new save file's filler
        game.LoadLevel(1);
    }

    // n world steps with these keys held.
    void step(int n = 1, std::vector<int> keys = {}) {
        platform.holdKeys(std::move(keys));
        for (int i = 0; i < n; ++i) game.onePlayLoop(true);
    }
};

}  // namespace tumbrix::testing
