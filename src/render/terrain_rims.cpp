// Rough edges for the ground. Every block is one square picture, so without
// more a ledge, a ceiling or a wall would end in a ruler-straight cut along
// the 64 px grid. Where a block of meadow earth or rock has open space beside
// it, a rim of lumps (under meadow earth also roots and, at its sides, turf)
// is drawn out into that space from the edge sheet.
//
// The rims go after the decorations behind and before the objects: the sky,
// a cave's dark backdrop, a flower at a wall's foot lie behind them, and
// whatever stands in the open cell is drawn over them. A block in the next
// cell covers its neighbour's rim whole, so a rim is only worth drawing on
// a side that is open. None of this touches the world: a rim is paint.
#include "render/terrain_rims.h"

#include <algorithm>

#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {

namespace {

constexpr int kCell = 64;
constexpr int kGrassStripHeight = 17;

// The ground a picture shows, if it is one that wears rims; a dark hollow is
// a hole in the same rock, so it wears the rock's.
bool groundOf(int16_t pic, Ground& g) {
    if (pic == Pic::kGrassBlock) {
        g = Ground::kMeadow;
        return true;
    }
    g = Ground::kRock;
    return pic == Pic::kEarthBlock || pic == Pic::kHollow;
}

// A whole cell that hides any rim reaching into it.
bool fillsItsCell(int16_t pic) {
    return pic == Pic::kGrassBlock || pic == Pic::kEarthBlock || pic == Pic::kHollow;
}

uint32_t cellKey(int32_t x, int32_t y) {
    return (uint32_t(uint16_t(x)) << 16) | uint16_t(y);
}

// The same block always wears the same rims, different from its neighbours'.
int variantAt(int32_t x, int32_t y, RimSide s) {
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 13;
    return int((h + uint32_t(s)) % kRimVariants);
}

// Whether a thing of w x h at (x, y) reaches into r.
bool touches(const Rect& r, int32_t x, int32_t y, int w, int h) {
    return x < r.right && x + w > r.left && y < r.bottom && y + h > r.top;
}

size_t rimIndex(Ground g, RimSide s, int variant) {
    return (size_t(g) * 4 + size_t(s)) * kRimVariants + size_t(variant);
}

}  // namespace

// Each rim gets a picture of its own: a keyed copy walks the opaque spans of
// the rows it copies, and a row of the sheet holds those of sixteen rims.
void Tumbrix::cutRims(const Surface& sheet) {
    for (const Ground g : {Ground::kMeadow, Ground::kRock, Ground::kBackdrop})
        for (const RimSide s : {RimSide::kBelow, RimSide::kAbove, RimSide::kLeft, RimSide::kRight})
            for (int v = 0; v < kRimVariants; ++v) {
                const Rect r = rimPiece(g, s, v).src;
                Surface& piece = rimPictures[rimIndex(g, s, v)];
                piece = Surface(r.width(), r.height());
                piece.copyFrom(0, 0, sheet, r, false);
                piece.setColorKey(colorKey);
            }
}

// The cells that hide rims, and the corner heaps (which rest against a
// block's side and need no rim over them), near the view this frame.
void Tumbrix::findRimNeighbours(const Rect& near) {
    filledCells.clear();
    grassCells.clear();
    backdropCells.clear();
    rimCorners.clear();
    for (int16_t i = 1; i <= objectCount; ++i) {
        const LevelObject& o = objects[size_t(i)];
        if (o.active && fillsItsCell(o.pic) && touches(near, o.xpos, o.ypos, kCell, kCell)) {
            filledCells.push_back(cellKey(o.xpos, o.ypos));
            if (o.pic == Pic::kGrassBlock) grassCells.push_back(cellKey(o.xpos, o.ypos));
        }
    }
    std::sort(filledCells.begin(), filledCells.end());
    std::sort(grassCells.begin(), grassCells.end());
    for (int16_t i = 1; i <= decorationCount; ++i) {
        const Decoration& d = decorations[size_t(i)];
        if (d.pic == Pic::kDarkEarth && touches(near, d.xpos, d.ypos, kCell, kCell))
            backdropCells.push_back(cellKey(d.xpos, d.ypos));
        if (d.pic != Pic::kCornerA && d.pic != Pic::kCornerB) continue;
        const Rect& r = sprite(d.pic).srcRect;
        if (touches(near, d.xpos, d.ypos, r.width(), r.height()))
            rimCorners.push_back({d.xpos, d.ypos, d.xpos + r.width(), d.ypos + r.height()});
    }
    std::sort(backdropCells.begin(), backdropCells.end());
}

// A grass block's strip stands in the cell above it: a wall's rim beside that
// cell stops short of the blades rather than cutting through them.
bool Tumbrix::grassBelow(int32_t x, int32_t y) const {
    return std::binary_search(grassCells.begin(), grassCells.end(), cellKey(x, y + kCell));
}

bool Tumbrix::sideOpen(int32_t x, int32_t y) const {
    if (std::binary_search(filledCells.begin(), filledCells.end(), cellKey(x, y))) return false;
    return std::none_of(rimCorners.begin(), rimCorners.end(),
                        [&](const Rect& c) { return touches(c, x, y, kCell, kCell); });
}

// The rims of one block (or backdrop cell) at world (x, y) on its open sides.
void Tumbrix::drawRims(Ground g, int32_t x, int32_t y, uint32_t key) {
    const struct {
        RimSide side;
        int32_t nx, ny;
    } sides[] = {{RimSide::kBelow, x, y + kCell},
                 {RimSide::kAbove, x, y - kCell},
                 {RimSide::kLeft, x - kCell, y},
                 {RimSide::kRight, x + kCell, y}};
    for (const auto& s : sides) {
        // The meadow's top is the grass strip's.
        if (s.side == RimSide::kAbove && g == Ground::kMeadow) continue;
        if (!sideOpen(s.nx, s.ny)) continue;
        if (g == Ground::kBackdrop &&
            std::binary_search(backdropCells.begin(), backdropCells.end(), cellKey(s.nx, s.ny)))
            continue;
        const int v = variantAt(x, y, s.side);
        const RimPiece p = rimPiece(g, s.side, v);
        const Surface& piece = rimPictures[rimIndex(g, s.side, v)];
        Rect src = piece.rect();
        if ((s.side == RimSide::kLeft || s.side == RimSide::kRight) && grassBelow(s.nx, s.ny))
            src.bottom -= kGrassStripHeight;
        const int tx = x + p.dx - scrollx + 400, ty = y + p.dy - scrolly + 300;
        if (tx >= viewRect.right || ty >= viewRect.bottom || tx + src.width() <= viewRect.left ||
            ty + src.height() <= viewRect.top)
            continue;
        drawKey = key | uint32_t(s.side);
        drawOnView(piece, src, tx, ty);
    }
}

void Tumbrix::drawTerrainRims() {
    // World rectangle of the view, widened by a cell: a block just outside
    // still reaches in with its rim.
    const Rect view{scrollx - kCell, scrolly - kCell, scrollx + 800 + kCell, scrolly + 600 + kCell};
    findRimNeighbours(
        {view.left - kCell, view.top - kCell, view.right + kCell, view.bottom + kCell});
    // The backdrop's first: it lies behind the ground and its rims.
    for (int16_t i = 1; i <= decorationCount; ++i) {
        const Decoration& d = decorations[size_t(i)];
        if (d.pic == Pic::kDarkEarth && d.front == 0 && touches(view, d.xpos, d.ypos, kCell, kCell))
            drawRims(Ground::kBackdrop, d.xpos, d.ypos, ViewDraw::keyOf(ViewDraw::kBackdropRim, i));
    }
    for (int16_t i = 1; i <= objectCount; ++i) {
        const LevelObject& o = objects[size_t(i)];
        Ground g{};
        if (o.active && groundOf(o.pic, g) && touches(view, o.xpos, o.ypos, kCell, kCell))
            drawRims(g, o.xpos, o.ypos, ViewDraw::keyOf(ViewDraw::kGroundRim, i));
    }
}

}  // namespace tumbrix
