// Every embedded picture has its exact size and a clean silhouette: the key
// grey marks transparency only, with no near-grey fringe around shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "platform/resources.h"
#include "render/picture_sizes.h"
#include "render/terrain_rims.h"

namespace tumbrix {
namespace {

constexpr uint32_t kKeyPixel = 0x808080u;

struct Expected {
    std::string type, name;
    PictureSize size;
    bool keyed;
};

std::vector<Expected> everyPicture() {
    std::vector<Expected> all;
    for (int n = 1; n <= kPictureCount; ++n)
        all.push_back({std::string(kBitmap), "PIC" + std::to_string(n), pictureSize(n), true});
    for (int n = 0; n <= kThumbnailCount; ++n)
        all.push_back({std::string(kBitmap),
                       "LEVEL" + std::to_string(n),
                       {kThumbnailWidth, kThumbnailHeight},
                       true});
    all.push_back({std::string(kBitmap), "BACK2", kGameBackgroundSize, false});
    all.push_back({std::string(kBitmap), "BACK3", kMenuBackgroundSize, false});
    all.push_back({std::string(kBitmap), "EDGES", kEdgeSheetSize, true});
    all.push_back({std::string(kIcon), "SHEEP", {64, 64}, true});
    return all;
}

std::optional<Surface> load(const Expected& e) {
    return decodeBitmap(findResource(e.type, e.name));
}

bool nearKey(uint32_t p) {
    constexpr int kTolerance = 16;
    const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
    return std::abs(r - 128) <= kTolerance && std::abs(g - 128) <= kTolerance &&
           std::abs(b - 128) <= kTolerance;
}

bool besideKey(const Surface& s, int x, int y) {
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (nx >= 0 && ny >= 0 && nx < s.width() && ny < s.height() &&
            (s.pixel(nx, ny) & 0xFFFFFFu) == kKeyPixel)
            return true;
    }
    return false;
}

TEST(Pictures, EveryPictureHasItsExactSize) {
    for (const Expected& e : everyPicture()) {
        SCOPED_TRACE(e.type + "/" + e.name);
        const std::optional<Surface> s = load(e);
        ASSERT_TRUE(s.has_value()) << "missing or not a 24-bit bitmap";
        EXPECT_EQ(s->width(), e.size.width);
        EXPECT_EQ(s->height(), e.size.height);
    }
}

TEST(Pictures, EveryPictureShowsSomething) {
    for (const Expected& e : everyPicture()) {
        SCOPED_TRACE(e.name);
        const std::optional<Surface> s = load(e);
        ASSERT_TRUE(s.has_value());
        bool seen = false;
        for (uint32_t p : s->pixels()) seen = seen || (p & 0xFFFFFFu) != kKeyPixel;
        EXPECT_TRUE(seen) << "every pixel is the key";
    }
}

TEST(Pictures, SilhouettesHaveNoGreyHalo) {
    for (const Expected& e : everyPicture()) {
        if (!e.keyed) continue;
        SCOPED_TRACE(e.name);
        const std::optional<Surface> s = load(e);
        ASSERT_TRUE(s.has_value());
        int fringe = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) {
                const uint32_t p = s->pixel(x, y) & 0xFFFFFFu;
                if (p == kKeyPixel || !nearKey(p) || !besideKey(*s, x, y)) continue;
                if (fringe++ == 0) firstX = x, firstY = y;
            }
        EXPECT_EQ(fringe, 0) << "near-grey pixels next to the key, first at " << firstX << ","
                             << firstY;
    }
}

// The backgrounds are copied opaque, so the key colour in them would simply
// show; but a large run of it hints at an unfilled area.
TEST(Pictures, BackgroundsAreFullyPainted) {
    for (const char* name : {"BACK2", "BACK3"}) {
        SCOPED_TRACE(name);
        const std::optional<Surface> s = decodeBitmap(findResource(kBitmap, name));
        ASSERT_TRUE(s.has_value());
        size_t keyPixels = 0;
        for (uint32_t p : s->pixels()) keyPixels += (p & 0xFFFFFFu) == kKeyPixel;
        EXPECT_LT(keyPixels, s->pixels().size() / 100);
    }
}

double luminance(uint32_t rgb) {
    auto channel = [](uint32_t v) {
        const double c = double(v & 255) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

// The small cues (a wind streak, switch glitter, a feather) fly over the
// sky and over terrain. Each needs a part that stands out whatever lies
// behind it: a light core and a dark rim, so one of the two always shows.
TEST(Pictures, SmallCuesStandOutOnSkyAndTerrain) {
    std::vector<double> behind;
    for (const char* name : {"BACK2", "PIC7", "PIC26", "PIC62", "PIC27"}) {
        const std::optional<Surface> s = decodeBitmap(findResource(kBitmap, name));
        ASSERT_TRUE(s.has_value()) << name;
        for (int y = 0; y < s->height(); y += 3)
            for (int x = 0; x < s->width(); x += 3)
                if ((s->pixel(x, y) & 0xFFFFFFu) != kKeyPixel)
                    behind.push_back(luminance(s->pixel(x, y)));
    }
    for (int n : {17, 33, 98, 99, 100}) {
        SCOPED_TRACE("PIC" + std::to_string(n));
        const std::optional<Surface> cue =
            decodeBitmap(findResource(kBitmap, "PIC" + std::to_string(n)));
        ASSERT_TRUE(cue.has_value());
        double darkest = 1, lightest = 0;
        for (uint32_t p : cue->pixels())
            if ((p & 0xFFFFFFu) != kKeyPixel) {
                darkest = std::min(darkest, luminance(p));
                lightest = std::max(lightest, luminance(p));
            }
        double worst = 99;
        for (double b : behind) {
            const double light = (std::max(lightest, b) + 0.05) / (std::min(lightest, b) + 0.05);
            const double dark = (std::max(darkest, b) + 0.05) / (std::min(darkest, b) + 0.05);
            worst = std::min(worst, std::max(light, dark));
        }
        EXPECT_GE(worst, 3.0)
            << "on some background neither its lightest nor its darkest part shows";
    }
}

// The small chicks are drawn whole inside their 20 x 20 pictures: a hop
// lifts the body, never so far that the tuft on its head is cut off by the
// picture's top edge; the running chicks (tail, beak, toes) keep clear of
// the sides too.
TEST(Pictures, SmallChicksAreNotCutAtTheEdges) {
    for (int n : {11, 12, 13, 14, 15, 16, 28, 29, 30, 127, 128, 129}) {
        SCOPED_TRACE("PIC" + std::to_string(n));
        const std::optional<Surface> s =
            decodeBitmap(findResource(kBitmap, "PIC" + std::to_string(n)));
        ASSERT_TRUE(s.has_value());
        const bool running = n <= 16;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(s->pixel(i, 0) & 0xFFFFFFu, kKeyPixel) << "top row, x " << i;
            if (!running) continue;
            EXPECT_EQ(s->pixel(0, i) & 0xFFFFFFu, kKeyPixel) << "left column, y " << i;
            EXPECT_EQ(s->pixel(19, i) & 0xFFFFFFu, kKeyPixel) << "right column, y " << i;
        }
    }
}

// Every rim of the ground touches its block along the whole side and is at
// least two pixels thick everywhere, so it never leaves a gap at the block
// and the rims of neighbouring blocks, whichever variants they wear, join.
// (The meadow's side rims begin above the block, among the blades: from
// the block's top down.)
TEST(Pictures, GroundRimsJoinTheirBlockAndEachOther) {
    const std::optional<Surface> sheet = decodeBitmap(findResource(kBitmap, "EDGES"));
    ASSERT_TRUE(sheet);
    auto opaque = [&](int x, int y) { return (sheet->pixel(x, y) & 0xFFFFFFu) != kKeyPixel; };
    for (const Ground g : {Ground::kMeadow, Ground::kRock, Ground::kBackdrop}) {
        for (const RimSide s :
             {RimSide::kBelow, RimSide::kAbove, RimSide::kLeft, RimSide::kRight}) {
            if (g == Ground::kMeadow && s == RimSide::kAbove) continue;  // the grass strip's
            for (int v = 0; v < kRimVariants; ++v) {
                const Rect r = rimPiece(g, s, v).src;
                const bool across = s == RimSide::kBelow || s == RimSide::kAbove;
                const int from = across ? 0 : -rimPiece(g, s, v).dy;
                const int length = across ? r.width() : r.height();
                for (int t = from; t < length; ++t) {
                    for (int d = 0; d < 2; ++d) {
                        int x = 0, y = 0;
                        switch (s) {
                            case RimSide::kBelow:
                                x = r.left + t, y = r.top + d;
                                break;
                            case RimSide::kAbove:
                                x = r.left + t, y = r.bottom - 1 - d;
                                break;
                            case RimSide::kLeft:
                                x = r.right - 1 - d, y = r.top + t;
                                break;
                            case RimSide::kRight:
                                x = r.left + d, y = r.top + t;
                                break;
                        }
                        EXPECT_TRUE(opaque(x, y))
                            << "ground " << int(g) << ", side " << int(s) << ", variant " << v
                            << ": a gap at (" << x << ", " << y << ")";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tumbrix
