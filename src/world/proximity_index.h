// A faster way to the near-object list during the character pass, with the
// very same lists the plain scan gives.
//
// Only characters move during the pass, and each moves only its own object:
// the collision actions place the mover, and nothing else changes another
// object's position. So the objects without a character (blocks) stay put
// for the whole pass and can be filed by column once at its start; the
// characters' objects, and objects appended during the pass, are looked at
// where they are now. The list keeps increasing object numbers, as the
// scan's does.
#pragma once

#include <cstdint>
#include <vector>

namespace tumbrix {

struct ProximityIndex {
    static constexpr int kColumnWidth = 100;  // the window reaches 99 to either side
    static constexpr int kColumns = 65536 / kColumnWidth + 1;

    bool ready = false;                         // filled for the pass now running
    int16_t filedCount = 0;                     // objects 1..filedCount were looked at when filing
    std::vector<int16_t> movers;                // objects of characters, ascending
    std::vector<std::vector<int16_t>> columns;  // the others by column, ascending
    std::vector<int16_t> found;                 // scratch for one query

    static int columnOf(int x) { return (x + 32768) / kColumnWidth; }
};

}  // namespace tumbrix
