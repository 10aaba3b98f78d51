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

// What hides a rim, over the whole level: the cells that blocks fill, the
// grass blocks (whose strip stands in the cell above), the backdrop's cells
// and the corner heaps, which rest against a block's side and need no rim
// over them.
class Neighbours {
  public:
    explicit Neighbours(const Tumbrix& t) {
        for (int16_t i = 1; i <= t.objectCount; ++i) {
            const LevelObject& o = t.objects[size_t(i)];
            if (!o.active || !fillsItsCell(o.pic)) continue;
            filled_.push_back(cellKey(o.xpos, o.ypos));
            if (o.pic == Pic::kGrassBlock) grass_.push_back(cellKey(o.xpos, o.ypos));
        }
        for (int16_t i = 1; i <= t.decorationCount; ++i) {
            const Decoration& d = t.decorations[size_t(i)];
            if (d.pic == Pic::kDarkEarth) backdrop_.push_back(cellKey(d.xpos, d.ypos));
            if (d.pic != Pic::kCornerA && d.pic != Pic::kCornerB) continue;
            const Rect& r = t.sprite(d.pic).srcRect;
            corners_.push_back({d.xpos, d.ypos, d.xpos + r.width(), d.ypos + r.height()});
        }
        for (auto* cells : {&filled_, &grass_, &backdrop_}) std::sort(cells->begin(), cells->end());
    }

    bool sideOpen(int32_t x, int32_t y) const {
        if (std::binary_search(filled_.begin(), filled_.end(), cellKey(x, y))) return false;
        return std::none_of(corners_.begin(), corners_.end(),
                            [&](const Rect& c) { return touches(c, x, y, kCell, kCell); });
    }
    // A grass block's strip stands in the cell above it: a wall's rim beside
    // that cell stops short of the blades rather than cutting through them.
    bool grassBelow(int32_t x, int32_t y) const {
        return std::binary_search(grass_.begin(), grass_.end(), cellKey(x, y + kCell));
    }
    bool backdropAt(int32_t x, int32_t y) const {
        return std::binary_search(backdrop_.begin(), backdrop_.end(), cellKey(x, y));
    }

  private:
    std::vector<uint32_t> filled_, grass_, backdrop_;
    std::vector<Rect> corners_;
};

// The rims of one block (or backdrop cell) at world (x, y) on its open sides,
// appended to `out` in drawing order.
void layOutBlock(const Neighbours& n, Ground g, int32_t x, int32_t y, uint32_t key,
                 std::vector<RimCopy>& out) {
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
        if (!n.sideOpen(s.nx, s.ny)) continue;
        if (g == Ground::kBackdrop && n.backdropAt(s.nx, s.ny)) continue;
        const int v = variantAt(x, y, s.side);
        const RimPiece p = rimPiece(g, s.side, v);
        Rect src{0, 0, p.src.width(), p.src.height()};
        if ((s.side == RimSide::kLeft || s.side == RimSide::kRight) && n.grassBelow(s.nx, s.ny))
            src.bottom -= kGrassStripHeight;
        out.push_back(
            {x + p.dx, y + p.dy, uint16_t(rimIndex(g, s.side, v)), src, key | uint32_t(s.side)});
    }
}

// Four numbers of a table entry in one word: a frame reads the ground with
// a store per entry and compares it in one sweep.
uint64_t packed(int16_t a, int16_t b, int16_t c, int16_t d) {
    return uint64_t(uint16_t(a)) | uint64_t(uint16_t(b)) << 16 | uint64_t(uint16_t(c)) << 32 |
           uint64_t(uint16_t(d)) << 48;
}

// What the rims are worked out from, a word for every object and every
// decoration in table order: a block's picture and place, a backdrop cell's
// and whether it is drawn in front, a corner heap's; nought for the rest.
// Last, the corner heaps' sizes.
void readGround(const Tumbrix& t, std::vector<uint64_t>& ground) {
    ground.resize(size_t(t.objectCount) + size_t(t.decorationCount) + 1);
    uint64_t* out = ground.data();
    for (int16_t i = 1; i <= t.objectCount; ++i) {
        const LevelObject& o = t.objects[size_t(i)];
        *out++ = o.active && fillsItsCell(o.pic) ? packed(o.pic, o.xpos, o.ypos, 0) : 0;
    }
    for (int16_t i = 1; i <= t.decorationCount; ++i) {
        const Decoration& d = t.decorations[size_t(i)];
        const bool corner = d.pic == Pic::kCornerA || d.pic == Pic::kCornerB;
        *out++ = d.pic == Pic::kDarkEarth || corner ? packed(d.pic, d.xpos, d.ypos, d.front) : 0;
    }
    const Rect &a = t.sprite(Pic::kCornerA).srcRect, &b = t.sprite(Pic::kCornerB).srcRect;
    *out = packed(int16_t(a.width()), int16_t(a.height()), int16_t(b.width()), int16_t(b.height()));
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

// The whole level's rims, in the order they are drawn: the backdrop's first,
// as it lies behind the ground and its rims.
void Tumbrix::layOutRims() {
    const Neighbours n(*this);
    std::vector<RimCopy>& out = rimLayout.copies;
    out.clear();
    for (int16_t i = 1; i <= decorationCount; ++i) {
        const Decoration& d = decorations[size_t(i)];
        if (d.pic == Pic::kDarkEarth && d.front == 0)
            layOutBlock(n, Ground::kBackdrop, d.xpos, d.ypos,
                        ViewDraw::keyOf(ViewDraw::kBackdropRim, i), out);
    }
    for (int16_t i = 1; i <= objectCount; ++i) {
        const LevelObject& o = objects[size_t(i)];
        Ground g{};
        if (o.active && groundOf(o.pic, g))
            layOutBlock(n, g, o.xpos, o.ypos, ViewDraw::keyOf(ViewDraw::kGroundRim, i), out);
    }
}

// The ground stays put while a level is played, so the rims are laid out
// again only when it is not what they were laid out from; a frame then
// merely picks the ones in view.
void Tumbrix::drawTerrainRims() {
    readGround(*this, rimLayout.reading);
    if (rimLayout.reading != rimLayout.ground) {
        std::swap(rimLayout.reading, rimLayout.ground);
        layOutRims();
    }
    for (const RimCopy& c : rimLayout.copies) {
        const int tx = c.x - scrollx + 400, ty = c.y - scrolly + 300;
        if (tx >= viewRect.right || ty >= viewRect.bottom || tx + c.src.width() <= viewRect.left ||
            ty + c.src.height() <= viewRect.top)
            continue;
        drawKey = c.key;
        drawOnView(rimPictures[c.picture], c.src, tx, ty);
    }
}

}  // namespace tumbrix
