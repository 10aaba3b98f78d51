// The head-up display on a synthetic picture set: the chick bar's fill and
// counts, the record block, and the result panel's lines by stage.
#include <gtest/gtest.h>

#include <functional>

#include "picture_set.h"
#include "test_game.h"

namespace tumbrix {
namespace {

using screens::makeClear;
using screens::pictureColour;
using screens::useFlatPictures;

constexpr uint32_t kBarFill = pixelRgb(0, 150, 200);
constexpr uint32_t kDoneFill = pixelRgb(100, 200, 100);

class Hud : public ::testing::Test {
  protected:
    Hud() : t(quiet()), g(t.started()) {
        useFlatPictures(g);
        makeClear(g, 24);  // the bar's frame would hide the fill
        g.gameBackground = Surface(1200, 900, pixelRgb(30, 30, 30));
        g.minY = 0;
        g.maxY = 2000;
        g.nameY = -40;
    }
    static HeadlessOptions quiet() {
        HeadlessOptions o;
        o.withMixer = false;
        return o;
    }
    void compose() {
        g.tempSurface.colorFill(g.tempSurface.rect(), 0);
        g.blt(true);
    }
    uint32_t at(int sx, int sy) const { return g.tempSurface.pixel(sx + 400, sy + 300); }
    // Screen pixels in [x1, x2) x [y1, y2) that pass `test`.
    int count(int x1, int y1, int x2, int y2, const std::function<bool(uint32_t)>& test) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    int countColour(int x1, int y1, int x2, int y2, uint32_t colour) const {
        return count(x1, y1, x2, y2, [colour](uint32_t p) { return p == colour; });
    }
    static bool dark(uint32_t p) {
        return (p >> 16 & 255) < 48 && (p >> 8 & 255) < 48 && (p & 255) < 48;
    }
    // The left-most dark text pixel in the rows y1..y2 of the bar.
    int leftmostDark(int y1, int y2) const {
        for (int x = 725; x < 779; ++x)
            for (int y = y1; y < y2; ++y)
                if (dark(at(x, y))) return x;
        return -1;
    }

    TestGame t;
    Tumbrix& g;
};

TEST_F(Hud, HalfTheChicksFillHalfTheBar) {
    g.chicksNeeded = 10;
    g.chicksEaten = 5;
    compose();
    EXPECT_EQ(g.chickPercent, 50);
    EXPECT_NE(at(730, 479), kBarFill);
    EXPECT_EQ(at(730, 481), kBarFill);
    EXPECT_EQ(at(730, 573), kBarFill);
    EXPECT_EQ(at(772, 500), pixelRgb(0, 200, 250));  // the highlight stripe
    // The eaten count rides on the top of the fill, three pixels in for one digit.
    const int x = leftmostDark(480, 500);
    EXPECT_GE(x, 748);
    EXPECT_LE(x, 751);
}

TEST_F(Hud, TheEatenCountNeedsRoomOnTheFill) {
    g.chicksNeeded = 10;
    g.chicksEaten = 1;  // 10 percent: too low to carry the count
    compose();
    EXPECT_EQ(leftmostDark(556, 575), -1);
    g.chicksNeeded = 18;
    g.chicksEaten = 2;  // 11 percent
    compose();
    EXPECT_EQ(g.chickPercent, 11);
    EXPECT_NE(leftmostDark(385 + 169, 575), -1);
}

TEST_F(Hud, EnoughChicksTurnTheBarGreen) {
    g.chicksNeeded = 3;
    g.chicksEaten = 7;
    compose();
    EXPECT_EQ(g.chickPercent, 100);
    EXPECT_EQ(at(730, 560), kDoneFill);
    EXPECT_EQ(at(712, 431), pictureColour(25));
}

TEST_F(Hud, ALevelAskingForNoChicksShowsAFullBar) {
    g.chicksNeeded = 0;
    g.chicksEaten = 0;
    compose();
    EXPECT_EQ(g.chickPercent, 100);
    EXPECT_EQ(at(730, 387), kDoneFill);
}

TEST_F(Hud, TheCreditsHaveNoBar) {
    g.chicksNeeded = 200;
    compose();
    EXPECT_EQ(countColour(720, 380, 785, 580, kBarFill), 0);
    EXPECT_EQ(countColour(720, 380, 785, 580, kDoneFill), 0);
}

TEST_F(Hud, TheRecordBlockOnlyWithAStoredTime) {
    g.chicksNeeded = 250;
    const uint32_t grey = pixelRgb(200, 200, 200), late = pixelRgb(255, 100, 100);
    compose();
    EXPECT_EQ(countColour(660, 0, 800, 35, grey), 0);
    g.bestTime = 30000;
    g.levelTime = 29990;
    compose();
    EXPECT_GT(countColour(660, 0, 800, 16, grey), 0);
    EXPECT_EQ(countColour(660, 16, 800, 35, late), 0);
    EXPECT_EQ(at(736, 580), pictureColour(88));
    g.levelTime = 30000;  // equal is already too slow
    compose();
    EXPECT_GT(countColour(660, 16, 800, 35, late), 0);
}

// Only the view holds pixels: a banner made tall enough to reach into it
// from above shows whether it is drawn at all.
TEST_F(Hud, TheBannerShowsFromMinus39) {
    g.chicksNeeded = 250;
    g.levelName = "Meadow";
    g.dpiFactor = 8;
    const auto white = [](uint32_t p) { return p == 0xFFFFFF; };
    g.nameY = -40;
    compose();
    EXPECT_EQ(count(10, 0, 600, 60, white), 0);
    g.nameY = -39;
    compose();
    EXPECT_GT(count(10, 0, 600, 60, white), 0);
}

// Which parts of the result panel show at each stage of the sequence.
struct PanelStage {
    int16_t step;
    bool timeIcon, timeText, chicksIcon, chicksText, hints;
};

class ResultPanel : public Hud, public ::testing::WithParamInterface<PanelStage> {};

TEST_P(ResultPanel, LinesAppearByStage) {
    const PanelStage s = GetParam();
    g.chicksNeeded = 250;
    g.showResult = kTrue;
    g.resultStep = s.step;
    g.resultChicks = 12;
    g.levelTime = 45000;
    g.bestTime = 0;  // first completion: never the new-best mark
    compose();
    const uint32_t orange = pixelRgb(255, 200, 50);
    EXPECT_EQ(at(201, 151), pictureColour(89));
    EXPECT_EQ(at(306, 281) == pictureColour(90), s.timeIcon);
    EXPECT_EQ(countColour(360, 280, 500, 320, orange) > 0, s.timeText);
    EXPECT_EQ(at(306, 331) == pictureColour(91), s.chicksIcon);
    EXPECT_EQ(countColour(360, 327, 420, 370, orange) > 0, s.chicksText);
    EXPECT_EQ(countColour(234, 381, 600, 395, 0xFFFFFF) > 0, s.hints);
    EXPECT_NE(at(251, 271), pictureColour(92));
    EXPECT_NE(at(251, 321), pictureColour(92));
    // No home page is set in this build, so the upload line is left out.
    EXPECT_EQ(countColour(0, 575, 400, 600, pixelRgb(255, 200, 100)), 0);
}

INSTANTIATE_TEST_SUITE_P(Hud, ResultPanel,
                         ::testing::Values(PanelStage{0, false, false, false, false, false},
                                           PanelStage{1, true, false, false, false, false},
                                           PanelStage{2, true, true, false, false, false},
                                           PanelStage{4, true, true, true, false, false},
                                           PanelStage{5, true, true, true, true, false},
                                           PanelStage{7, true, true, true, true, true}));

TEST_F(Hud, NewBestMarksOnlyBeatARecordThatExists) {
    g.chicksNeeded = 250;
    g.showResult = kTrue;
    g.resultStep = 7;
    g.levelTime = 20000;
    g.bestTime = 30000;
    g.chicksEaten = 9;
    g.bestChicks = 5;
    compose();
    EXPECT_EQ(at(251, 271), pictureColour(92));
    EXPECT_EQ(at(251, 321), pictureColour(92));
}

TEST_F(Hud, TheResultPanelBouncesDown) {
    g.chicksNeeded = 250;
    g.showResult = kTrue;
    g.resultY = -20;
    compose();
    EXPECT_NE(at(201, 151), pictureColour(89));
    EXPECT_EQ(at(201, 171), pictureColour(89));
}

}  // namespace
}  // namespace tumbrix
