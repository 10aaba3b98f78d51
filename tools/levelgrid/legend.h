// The characters a level is drawn with. Each stands for one or more things
// placed at an offset inside its 64 x 64 cell, chosen so that what the
// character shows sits where the eye expects it: a chick on the floor of its
// cell, a tree's foot on the grass, the exit's arch standing on the ground.
#pragma once

#include <map>
#include <vector>

#include "world/catalogue.h"

namespace levelgrid {

// One thing of a cell: a level-file code and its top-left corner relative
// to the cell's top-left corner.
struct Placement {
    int code = 0;
    int dx = 0;
    int dy = 0;
};

using Legend = std::map<char, std::vector<Placement>>;

// Level-file codes: the game's own.
namespace code = tumbrix::Code;

// The shared legend; a level may add characters of its own.
inline Legend standardLegend() {
    return {
        // Ground and caves, filling the cell.
        {'#', {{1, 0, 0}}},                 // grass-topped block (its grass strip stands above it)
        {'=', {{6, 0, 0}}},                 // earth block
        {'H', {{27, 0, 0}}},                // dark hollow: solid, eyes blink in it
        {':', {{code::kDarkEarth, 0, 0}}},  // dark earth backdrop of caves
        {'/', {{28, 32, 32}}},              // corner piece at the foot of a wall to the right
        {'\\', {{29, 0, 32}}},              // corner piece at the foot of a wall to the left
        // The switch and what it works on.
        {'M', {{24, 0, 0}, {24, 32, 0}, {24, 0, 32}, {24, 32, 32}}},  // four metal blocks
        {'m', {{24, 0, 32}, {24, 32, 32}}},                           // two, on the floor
        {'G', {{25, 0, 32}}},                                         // gate panel on the floor
        {'g', {{25, 0, 0}}},  // gate panel under the ceiling
        {'!', {{26, 0, 0}}},  // the switch (invisible; it glitters)
        // Wind.
        {'<', {{9, 0, 0}}},   // air stream pushing left
        {'>', {{10, 0, 0}}},  // air stream pushing right
        {'F', {{11, 0, 0}}},  // fan
        {'f', {{12, 0, 0}}},  // fan, the other way round
        // Characters, standing on the cell's floor.
        {'P', {{code::kPlayer, -8, -16}}},        // the sheep, 80 x 80
        {'c', {{code::kChick, 22, 44}}},          // chick, 20 x 20
        {'z', {{code::kSleepingChick, 22, 44}}},  // sleeping chick
        {'E', {{code::kEgg, 7, 14}}},             // egg, 50 x 50
        {'s', {{8, 12, 24}}},                     // spring, 40 x 40
        {'W', {{22, 7, 0}}},                      // big wand, hovering at a standing sheep's height
        {'w', {{23, 22, 24}}},                    // small wand, at a small sheep's height
        {'b', {{20, 27, 20}}},                    // beetle, roaming round the cell
        {'X', {{code::kExit, 0, -59}}},           // exit: its arch fills this cell, the one
                                                  // to the right and the two above
        {'?', {{code::kSign, 0, 0}}},             // signboard with a text
        // Scenery.
        {'T', {{4, -68, -134}}},   // apple tree, its trunk's foot in the grass
        {'Y', {{19, -18, -157}}},  // tall flower
        {'+', {{18, -2, 42}}},     // fence
        {'{', {{13, 2, 24}}},      // arrow signposts: left, right, up, down
        {'}', {{14, 2, 24}}},
        {'^', {{15, 12, 4}}},
        {'v', {{16, 12, 4}}},
    };
}

}  // namespace levelgrid
