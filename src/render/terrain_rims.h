// Where the rims of the ground lie on the edge sheet (EDGES) and where each
// is drawn beside its block; terrain_rims.cpp says when.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace tumbrix {

// The caves' dark backdrop is no ground to stand on, but where it meets open
// sky it ends as roughly as the rock in front of it.
enum class Ground { kMeadow, kRock, kBackdrop };
enum class RimSide { kBelow, kAbove, kLeft, kRight };

inline constexpr int kGrounds = 3;
inline constexpr int kRimVariants = 4;

struct RimPiece {
    Rect src;    // on the edge sheet
    int dx, dy;  // its top-left from the block's top-left
};

// The sheet holds four variants of each rim side by side: a rim below
// (64 x 12; meadow at x 0, rock at x 256, the backdrop's at y 112), above
// (64 x 6 at y 16; rock at x 0, the backdrop at x 256; the meadow wears its
// grass strip), left and right (10 wide, 12 apart from y 32: meadow left,
// meadow right, rock left, rock right, backdrop left, backdrop right). The
// meadow's side rims stand 12 px higher than the block, 76 high, with the
// blades and turf of its top; the others are 64.
constexpr RimPiece rimPiece(Ground g, RimSide s, int variant) {
    constexpr int kCell = 64;
    const bool meadow = g == Ground::kMeadow, backdrop = g == Ground::kBackdrop;
    const int v = variant;
    switch (s) {
        case RimSide::kBelow: {
            const int left = (g == Ground::kRock ? 256 : 0) + v * kCell, top = backdrop ? 112 : 0;
            return {{left, top, left + kCell, top + 12}, 0, kCell};
        }
        case RimSide::kAbove: {
            const int left = (backdrop ? 256 : 0) + v * kCell;
            return {{left, 16, left + kCell, 22}, 0, -6};
        }
        case RimSide::kLeft:
        case RimSide::kRight: {
            const int left = 12 * (8 * int(g) + (s == RimSide::kRight ? 4 : 0) + v);
            const int height = meadow ? kCell + 12 : kCell;
            return {{left, 32, left + 10, 32 + height},
                    s == RimSide::kLeft ? -10 : kCell,
                    meadow ? -12 : 0};
        }
    }
    return {};
}

// A rim where the level's ground puts it: its top-left in the world, which of
// the cut pictures, the part of it shown (a side rim stops short of grass
// blades) and its key in a frame's listing.
struct RimCopy {
    int32_t x, y;
    uint16_t picture;
    Rect src;
    uint32_t key;
};

// The level's rims, in drawing order, and the ground they were worked out
// from; `reading` is this frame's look at the ground, kept to spare its memory.
struct RimLayout {
    std::vector<uint64_t> ground, reading;
    std::vector<RimCopy> copies;
};

}  // namespace tumbrix
