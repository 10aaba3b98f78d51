// Where the rims of the ground lie on the edge sheet (EDGES) and where each
// is drawn beside its block; terrain_rims.cpp says when.
#pragma once

#include "platform/surface.h"

namespace tumbrix {

enum class Ground { kMeadow, kRock };
enum class RimSide { kBelow, kAbove, kLeft, kRight };

inline constexpr int kRimVariants = 4;

struct RimPiece {
    Rect src;    // on the edge sheet
    int dx, dy;  // its top-left from the block's top-left
};

// The sheet holds four variants of each rim side by side: a rim below
// (64 x 12; meadow at x 0, rock at x 256), above (rock only, 64 x 6, y 16),
// left and right (10 wide, 12 apart from y 32: meadow left, meadow right,
// rock left, rock right). The meadow's side rims stand 12 px higher than the
// block, 76 high, with the blades and turf of its top; the rock's are 64.
constexpr RimPiece rimPiece(Ground g, RimSide s, int variant) {
    constexpr int kCell = 64;
    const bool rock = g == Ground::kRock;
    const int v = variant;
    switch (s) {
        case RimSide::kBelow: {
            const int left = (rock ? 256 : 0) + v * kCell;
            return {{left, 0, left + kCell, 12}, 0, kCell};
        }
        case RimSide::kAbove:
            return {{v * kCell, 16, (v + 1) * kCell, 22}, 0, -6};
        case RimSide::kLeft:
        case RimSide::kRight: {
            const int left = 12 * ((rock ? 8 : 0) + (s == RimSide::kRight ? 4 : 0) + v);
            const int height = rock ? kCell : kCell + 12;
            return {{left, 32, left + 10, 32 + height},
                    s == RimSide::kLeft ? -10 : kCell,
                    rock ? 0 : -12};
        }
    }
    return {};
}

}  // namespace tumbrix
