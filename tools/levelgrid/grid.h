// A level as it is drawn (res/levels/README.md describes the source) and
// the level text the game reads, made from it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "legend.h"

namespace levelgrid {

// A fault in a source; `line` counts from 1, 0 for the source as a whole.
struct SourceError : std::runtime_error {
    SourceError(int at, const std::string& message) : std::runtime_error(message), line(at) {}
    int line;
};

// One line of the level text: a code at a world position, and for a sign
// its text.
struct Item {
    int code = 0;
    int x = 0;
    int y = 0;
    std::string text;
};

struct Level {
    std::string name;
    int chicksNeeded = 0;
    int difficulty = 0;
    bool endless = false;  // asks for more chicks than it holds (the credits)
    std::vector<Item> items;
};

// Where cell (0, 0) lies unless a source says otherwise: far enough into
// the positive quarter that the view offsets stay positive.
inline constexpr int kOriginX = 6400;
inline constexpr int kOriginY = 8000;
inline constexpr int kCell = 64;

// Reads a source and places everything drawn in it. Throws SourceError.
Level parseSource(const std::string& source);

// The level text: CR LF lines, the header, one line per item (a sign's text
// on the line after it) and the terminator.
std::string levelText(const Level& level);

// What a level holds, for the design rules and the summary.
struct Census {
    int players = 0;
    int exits = 0;
    int chicks = 0;  // awake and asleep, plus four for every egg
    int eggs = 0;
    int objects = 0;
    int characters = 0;
    int decorations = 0;
    int signs = 0;
};
Census census(const Level& level);

// The rules every built-in level keeps beyond the loader's limits: one
// sheep, an exit, enough chicks (unless endless) and no more than the best
// chick count can record. Throws SourceError.
void checkDesign(const Level& level);

}  // namespace levelgrid
