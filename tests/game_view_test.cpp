// The game view on a synthetic picture set: culling against the 800 x 600
// view, the filters and order of the passes, the wrapping background and the
// error trap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_set.h"
#include "test_game.h"
#include "world/catalogue.h"

namespace tumbrix {
namespace {

using screens::pictureColour;
using screens::useFlatPictures;

constexpr uint32_t kUntouched = 0x123456;
constexpr int16_t kScroll = 8000;
constexpr int kBlock = 7;  // a 64 x 64 picture

class GameView : public ::testing::Test {
  protected:
    GameView() : t(quiet()), g(t.started()) {
        useFlatPictures(g);
        g.scrollx = kScroll;
        g.scrolly = kScroll;
        g.minY = 7000;
        g.maxY = 10000;
        g.chicksNeeded = 250;  // no chick bar
        g.nameY = -40;         // no banner
    }
    static HeadlessOptions quiet() {
        HeadlessOptions o;
        o.withMixer = false;
        return o;
    }
    // Composes a frame over a temp surface filled with a marker colour.
    void compose() {
        g.tempSurface.colorFill(g.tempSurface.rect(), kUntouched);
        g.blt(true);
    }
    void addObject(int16_t pic, int sx, int sy, int16_t active = kTrue) {
        g.addObject(active, pic, 1, 1, int16_t(kScroll + sx), int16_t(kScroll + sy));
    }
    void addDecoration(int16_t pic, int sx, int sy, int16_t front) {
        Decoration& d = g.decorations[size_t(++g.decorationCount)];
        d = {pic, int16_t(kScroll + sx), int16_t(kScroll + sy), front};
    }
    // The temp surface pixel under screen point (sx, sy).
    uint32_t at(int sx, int sy) const { return g.tempSurface.pixel(sx + 400, sy + 300); }

    TestGame t;
    Tumbrix& g;
};

struct EdgeCase {
    int sx, sy;  // where the block's top-left corner is on the screen
    int px, py;  // a pixel of the block, screen coordinates
    bool drawn;
};

std::string edgeName(const ::testing::TestParamInfo<EdgeCase>& info) {
    auto n = [](int v) {
        return v < 0 ? std::string("m").append(std::to_string(-v)) : std::to_string(v);
    };
    return "At" + n(info.param.sx) + "x" + n(info.param.sy);
}

class GameViewEdges : public GameView, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(GameViewEdges, ObjectsAreCulledAgainstTheView) {
    const EdgeCase c = GetParam();
    addObject(kBlock, c.sx, c.sy);
    compose();
    EXPECT_EQ(at(c.px, c.py) == pictureColour(kBlock), c.drawn)
        << "block at screen (" << c.sx << ", " << c.sy << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GameViewEdges,
    // The temp surface holds only the view's pixels, so a culled block is
    // checked at the view pixel beside it: nothing of it may reach the view.
    ::testing::Values(EdgeCase{799, 100, 799, 100, true}, EdgeCase{800, 100, 799, 100, false},
                      EdgeCase{-63, 100, 0, 100, true}, EdgeCase{-64, 100, 0, 100, false},
                      EdgeCase{100, 599, 100, 599, true}, EdgeCase{100, 600, 100, 599, false},
                      EdgeCase{100, -63, 100, 0, true}, EdgeCase{100, -64, 100, 0, false}),
    edgeName);

TEST_F(GameView, HiddenAndInactiveObjectsAreNeverDrawn) {
    addObject(35, 100, 100);
    addObject(kBlock, 300, 100, kFalse);
    addObject(kBlock, 500, 100, 0);
    compose();
    EXPECT_NE(at(110, 110), pictureColour(35));
    EXPECT_NE(at(310, 110), pictureColour(kBlock));
    EXPECT_NE(at(510, 110), pictureColour(kBlock));
}

TEST_F(GameView, FrontDecorationsCoverTheWorldAndBackOnesAreCovered) {
    addDecoration(27, 100, 100, 0);  // behind the block
    addDecoration(27, 300, 100, 1);  // in front of it
    addDecoration(27, 500, 100, 2);  // any other value: never drawn
    addObject(kBlock, 100, 100);
    addObject(kBlock, 300, 100);
    compose();
    EXPECT_EQ(at(110, 105), pictureColour(kBlock));
    EXPECT_EQ(at(310, 105), pictureColour(27));
    EXPECT_NE(at(510, 105), pictureColour(27));
}

TEST_F(GameView, EffectsAreDrawnOverObjects) {
    addObject(kBlock, 100, 100);
    Effect& e = g.effects[size_t(++g.effectCount)];
    e.active = kTrue;
    e.pic = 17;
    e.xpos = kScroll + 110;
    e.ypos = kScroll + 110;
    Effect& off = g.effects[size_t(++g.effectCount)];
    off = e;
    off.active = kFalse;
    off.xpos = kScroll + 130;
    compose();
    EXPECT_EQ(at(111, 111), pictureColour(17));
    EXPECT_EQ(at(131, 111), pictureColour(kBlock));
}

// The ground's rims, on an edge sheet of one flat colour so each rim shows
// as the rectangle it fills: a meadow block A with another, B, on its right
// and rock C under it; a corner heap against A's left; D, meadow, below and
// right of B, whose grass strip stands beside B's right side; the cave's
// backdrop right of B (which has rims of its own where it meets the sky),
// and a spring drawn over B's right rim.
TEST_F(GameView, TheGroundWearsRimsWhereItMeetsOpenSpace) {
    constexpr uint32_t kRim = 0x0A0B0C;
    g.cutRims(Surface(kEdgeSheetSize.width, kEdgeSheetSize.height, kRim));
    const int16_t meadow = Pic::kGrassBlock, rock = Pic::kEarthBlock;
    addDecoration(Pic::kDarkEarth, 328, 200, 0);
    addDecoration(Pic::kCornerA, 168, 232, 0);
    addObject(meadow, 200, 200);  // A
    addObject(meadow, 264, 200);  // B
    addObject(rock, 200, 264);    // C
    addObject(meadow, 328, 264);  // D
    addObject(Pic::kSpring, 330, 200);
    compose();
    const struct {
        int sx, sy;
        bool rim;
        const char* what;
    } cases[] = {
        {230, 265, false, "below A: rock C"},
        {290, 265, true, "below B"},
        {290, 275, true, "below B, its last row"},
        {290, 276, false, "below B, past the rim"},
        {263, 230, false, "between A and B"},
        {195, 240, false, "left of A: the corner heap"},
        {230, 195, false, "above A: the meadow's top is its grass strip's"},
        {195, 300, true, "left of C"},
        {269, 300, true, "right of C"},
        {230, 330, true, "below C"},
        {333, 190, true, "right of B, beside the blades over its top"},
        {337, 244, true, "right of B, over the cave's backdrop"},
        {338, 244, false, "right of B, past the rim: the backdrop"},
        {333, 210, false, "right of B: a spring drawn over the rim"},
        {333, 255, false, "right of B, beside D's grass strip"},
        {360, 197, true, "above the backdrop, open to the sky"},
        {395, 230, true, "right of the backdrop"},
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.sx, c.sy) == kRim, c.rim) << c.what;
    EXPECT_EQ(at(380, 245), pictureColour(Pic::kDarkEarth));
}

// The rims are worked out once for the ground and kept: ground that comes,
// goes or moves between two frames must still show in the next one's rims.
TEST_F(GameView, RimsFollowTheGroundFromFrameToFrame) {
    constexpr uint32_t kRim = 0x0A0B0C;
    g.cutRims(Surface(kEdgeSheetSize.width, kEdgeSheetSize.height, kRim));
    addObject(Pic::kGrassBlock, 200, 200);  // A
    addObject(Pic::kEarthBlock, 200, 264);  // C, under A
    compose();
    ASSERT_NE(at(230, 265), kRim) << "below A: rock C";
    ASSERT_EQ(at(195, 300), kRim) << "left of C";
    g.objects[size_t(g.objectCount)].active = kFalse;
    compose();
    EXPECT_EQ(at(230, 265), kRim) << "below A, C gone";
    EXPECT_NE(at(195, 300), kRim) << "left of where C was";
    g.objects[size_t(g.objectCount)].active = kTrue;
    g.objects[size_t(g.objectCount)].xpos = int16_t(kScroll + 264);  // C moved right of A
    g.objects[size_t(g.objectCount)].ypos = int16_t(kScroll + 200);
    compose();
    EXPECT_EQ(at(230, 265), kRim) << "below A, C moved away";
    EXPECT_EQ(at(290, 265), kRim) << "below C, in its new place";
    addDecoration(Pic::kCornerA, 168, 232, 0);
    compose();
    EXPECT_NE(at(195, 240), kRim) << "left of A: a corner heap laid since";
}

// The background shows column c of the 1200-wide picture in its red and
// green bytes and row r in its blue byte, so every visible pixel says where
// it came from.
class Background : public GameView {
  protected:
    Background() {
        Surface bg(1200, 900);
        for (int y = 0; y < 900; ++y)
            for (int x = 0; x < 1200; ++x) bg.setPixel(x, y, uint32_t(x) << 8 | uint32_t(y / 4));
        g.gameBackground = bg;
    }
    int column(int sx) const { return int(at(sx, 0) >> 8); }
    int row(int sy) const { return int(at(0, sy) & 255) * 4; }
};

TEST_F(Background, RunsAtHalfSpeedAndWrapsWithASecondCopy) {
    g.scrollx = 800;  // bgX 400: one copy reaches the picture's right edge
    compose();
    EXPECT_EQ(column(0), 400);
    EXPECT_EQ(column(799), 1199);
    g.scrollx = 802;  // bgX 401: a second copy, one pixel wide
    compose();
    EXPECT_EQ(column(798), 1199);
    EXPECT_EQ(column(799), 0);
    g.scrollx = 2400 + 802;  // wraps every 2400 world pixels
    compose();
    EXPECT_EQ(column(0), 401);
}

TEST_F(Background, MapsTheLevelHeightOntoTheSpareRows) {
    g.scrolly = int16_t(g.minY - 300);
    compose();
    EXPECT_EQ(row(0), 0);
    g.scrolly = int16_t(g.minY - 400);
    compose();
    EXPECT_EQ(row(0), 0);
    g.scrolly = int16_t(g.maxY - 300);
    compose();
    EXPECT_EQ(row(0), 300);
    g.scrolly = int16_t(g.maxY);
    compose();
    EXPECT_EQ(row(0), 300);
}

// The background is not laid under opaque blocks, since they are drawn over
// it: whatever the temp surface held before must still never show, next to
// blocks that overlap, stick out of the view, are hidden, or let the sky
// through (a picture with key pixels), on both copies of a wrapping sky.
TEST_F(Background, NothingOfTheLastFrameShowsAroundCoveringBlocks) {
    screens::makeClear(g, 8);
    const int16_t hidden = Pic::kInvisible;
    const struct {
        int16_t pic;
        int sx, sy;
        int16_t active;
    } things[] = {{kBlock, 0, 0, kTrue},     {kBlock, 40, 30, kTrue},    {kBlock, -30, 570, kTrue},
                  {kBlock, 770, -20, kTrue}, {kBlock, 300, 300, kFalse}, {8, 500, 200, kTrue},
                  {hidden, 600, 400, kTrue}, {kBlock, 394, 100, kTrue},  {kBlock, 458, 100, kTrue}};
    for (int16_t scroll : {int16_t(800), int16_t(1588)}) {  // one copy of the sky, then two
        g.scrollx = scroll;
        g.objectCount = 0;
        for (const auto& th : things)
            g.addObject(th.active, th.pic, 1, 1, int16_t(scroll + th.sx), int16_t(kScroll + th.sy));
        g.decorationCount = 0;
        g.decorations[size_t(++g.decorationCount)] = {27, int16_t(scroll + 40),
                                                      int16_t(kScroll + 60), 0};
        std::vector<uint32_t> frames[2];
        for (int k = 0; k < 2; ++k) {
            g.tempSurface.colorFill(g.tempSurface.rect(), k ? 0xFF00FF : kUntouched);
            g.blt(true);
            for (int y = 300; y < 900; ++y)
                for (int x = 400; x < 1200; ++x) frames[k].push_back(g.tempSurface.pixel(x, y));
        }
        EXPECT_EQ(frames[0], frames[1]) << "scroll " << scroll;
        EXPECT_EQ(column(310), scroll / 2 % 1200 + 310);  // the inactive block's place shows sky
        EXPECT_EQ(at(45, 35), pictureColour(kBlock));
    }
}

// A still view is painted again only where something changed, and still
// shows what a whole repaint would: a block that moves, one that goes, and
// a picture loaded again with other pixels.
TEST_F(GameView, AStillViewPaintsOnlyWhatChanged) {
    addObject(kBlock, 100, 100);
    addObject(kBlock, 300, 100);
    addObject(8, 500, 300);
    compose();
    auto frame = [&] {
        std::vector<uint32_t> pixels;
        for (int y = 300; y < 900; ++y)
            for (int x = 400; x < 1200; ++x) pixels.push_back(g.tempSurface.pixel(x, y));
        return pixels;
    };
    auto changeAndCompare = [&](const char* what, auto change) {
        change();
        g.blt(true);
        EXPECT_TRUE(g.paintedInParts) << what;
        const std::vector<uint32_t> inParts = frame();
        g.lastView.kept = false;
        g.blt(true);
        EXPECT_EQ(inParts, frame()) << what;
    };
    changeAndCompare("a block moved", [&] { g.objects[1].xpos = int16_t(g.objects[1].xpos + 7); });
    changeAndCompare("a block gone", [&] { g.objects[2].active = kFalse; });
    changeAndCompare("a picture loaded again", [&] {
        g.pictures[8].surface.colorFill(g.pictures[8].surface.rect(), 0x00FF00);
    });
    EXPECT_EQ(at(510, 310), 0x00FF00u);
}

TEST_F(GameView, ComposingOnlyLeavesTheScreenAlone) {
    addObject(kBlock, 100, 100);
    const int shown = t.platform.presentedCount();
    compose();
    EXPECT_EQ(t.platform.presentedCount(), shown);
    g.blt(false);
    EXPECT_EQ(t.platform.presentedCount(), shown + 1);
    EXPECT_EQ(t.platform.screen().pixel(110, 110), pictureColour(kBlock));
}

TEST_F(GameView, AFrameThatFailsIsDroppedCountedAndTheClockRestarts) {
    g.blt(false);
    EXPECT_EQ(g.droppedFrames, 0);
    addObject(200, 100, 100);  // no such picture
    const int shown = t.platform.presentedCount();
    g.recalc = kFalse;
    g.blt(false);
    g.blt(false);
    EXPECT_EQ(t.platform.presentedCount(), shown);
    EXPECT_TRUE(g.recalc);
    EXPECT_EQ(g.droppedFrames, 2);
    EXPECT_EQ(g.firstDropCause, "no picture 200");
}

}  // namespace
}  // namespace tumbrix
