// A faster way to the near-object list during the character pass, with the
// very same lists the plain scan gives, at a cost that follows how crowded
// the mover's surroundings are rather than how many objects and characters
// the level holds.
//
// Only characters move during the pass, and each moves only its own object
// during its own turn: the collision actions place the mover, and nothing
// else changes another object's position. So every object is filed at the
// start of the pass in a cell of a coarse grid (where the last pass left it
// unless it has moved since), and a character's object is filed again after
// its turn, where the turn left it. A query looks at the
// cells the mover's reach overlaps, plus the objects appended since filing
// (chicks hatched during the pass). The list keeps increasing object
// numbers, as the scan's does.
//
// The grid is hashed into a fixed number of buckets, each a doubly linked
// list through the objects, so filing costs one pass over the objects and
// re-filing a character is a few pointer changes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "level/world_tables.h"

namespace tumbrix {

struct ProximityIndex {
    // A query's reach is 99 pixels to either side and 199 up or down, so it
    // overlaps at most three columns and three rows of these cells.
    static constexpr int kCellWidth = 100;
    static constexpr int kCellHeight = 200;
    static constexpr int kBuckets = 4096;  // a power of two
    static constexpr int16_t kNone = -1;

    bool ready = false;          // filled for the pass now running
    int16_t filedCount = kNone;  // objects 1..filedCount are filed; none at first
    std::array<int16_t, kBuckets> head{};
    std::vector<int16_t> next, prev;       // by object number
    std::vector<uint16_t> bucketOfObject;  // where each filed object is now
    std::vector<uint32_t> filedAt;         // the place each was filed by
    std::vector<int16_t> found;            // scratch for one query

    static int columnOf(int x) { return (x + 32768) / kCellWidth; }
    static int rowOf(int y) { return (y + 32768) / kCellHeight; }
    static uint16_t bucketOf(int column, int row) {
        return uint16_t((uint32_t(column) * 73856093u ^ uint32_t(row) * 19349663u) &
                        (kBuckets - 1));
    }
    static uint16_t bucketAt(int x, int y) { return bucketOf(columnOf(x), rowOf(y)); }
    static uint32_t place(int x, int y) { return uint32_t(uint16_t(x)) << 16 | uint16_t(y); }

    // Files objects[1..count], each where it is now.
    void file(const LevelObject* objects, int16_t count);
    // Moves a filed object to the bucket of (x, y).
    void refile(int16_t object, int x, int y);

  private:
    void fileAfresh(const LevelObject* objects, int16_t count);
    void link(int16_t object, uint16_t bucket);
    void unlink(int16_t object);
};

}  // namespace tumbrix
