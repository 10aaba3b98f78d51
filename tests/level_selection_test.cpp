// The level selection driven through key scripts: which levels open, the
// scene, the keys' latches and repeat, and the win picture.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "menus/selection_state.h"
#include "picture_set.h"
#include "screen_fixture.h"
#include "world/catalogue.h"

namespace tumbrix {
namespace {

using screens::runsToEnd;
using screens::scripted;
using screens::watchFrames;

void complete(Tumbrix& g, std::initializer_list<int> levels) {
    for (int n : levels) g.save.writeRecord(n, {kCompletedMarker, 60000 + n, uint8_t(n)});
}

std::vector<int> states(const Tumbrix& g, int upTo) {
    std::vector<int> s;
    for (int n = 1; n <= upTo; ++n) s.push_back(g.selection->levelList[size_t(n)].state);
    return s;
}

struct Selection {
    explicit Selection(std::string_view keys, int lastFrame = 400)
        : t(scripted(keys, lastFrame)), g(t.started()) {}
    // Runs the level selection from level k; false when it did not return.
    bool run(int16_t k = 1, bool scroll = true) {
        level = k;
        return runsToEnd([&] { result = g.levelSelection(level, scroll); });
    }
    TestGame t;
    Tumbrix& g;
    int16_t level = 1;
    int16_t result = -1;
};

TEST(LevelSelection, ANewSaveOpensOnlyLevelOne) {
    Selection s("5 esc\n");
    ASSERT_TRUE(s.run());
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.g.selection->levelCount, 50);
    EXPECT_EQ(states(s.g, 3), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(s.g.selection->levelList[50].state, 3);
    EXPECT_EQ(s.g.characterCount, 0);
}

// A completed level needs no slot; the third, tenth, twentieth... completion adds one.
TEST(LevelSelection, OpeningRule) {
    {
        Selection s("5 esc\n");
        complete(s.g, {1, 2, 5, 6});
        ASSERT_TRUE(s.run());
        EXPECT_EQ(states(s.g, 8), (std::vector<int>{1, 1, 2, 3, 1, 1, 2, 3}));
    }
    {
        Selection s("5 esc\n");
        complete(s.g, {1, 2, 3});
        ASSERT_TRUE(s.run());
        EXPECT_EQ(states(s.g, 6), (std::vector<int>{1, 1, 1, 2, 2, 3}));
        EXPECT_EQ(s.g.characterCount, 6);  // two beetles per completed level
    }
}

TEST(LevelSelection, TheSceneGrowsWithCompletedLevels) {
    Selection s("5 esc\n");
    std::vector<int> all;
    for (int n = 1; n <= 47; ++n) all.push_back(n);
    for (int n : all) s.g.save.writeRecord(n, {kCompletedMarker, 1000, 1});
    ASSERT_TRUE(s.run());
    std::vector<int> kinds(200, 0);
    for (int i = 1; i <= s.g.characterCount; ++i)
        ++kinds[size_t(s.g.objects[size_t(s.g.characters[size_t(i)].numObject)].mytype)];
    EXPECT_EQ(kinds[20], 30);  // beetles
    EXPECT_EQ(kinds[21], 15);  // balloons
    EXPECT_EQ(kinds[22], 15);  // saucers
    EXPECT_EQ(kinds[161], 2);  // chick bubbles
}

// The creatures are drawn with the game's own pictures, onto the screen.
TEST(LevelSelection, TheSceneIsDrawnOnTheScreen) {
    Selection s("5 esc\n");
    for (int n = 1; n <= 30; ++n) s.g.save.writeRecord(n, {kCompletedMarker, 1000, 1});
    screens::useFlatPictures(s.g);
    ASSERT_TRUE(s.run());
    int balloonPixels = 0;
    for (int y = 300; y < 900; ++y)
        for (int x = 400; x < 1200; ++x)
            balloonPixels += s.g.tempSurface.pixel(x, y) == screens::pictureColour(Pic::kBalloon);
    EXPECT_GT(balloonPixels, 60 * 96);  // more than one balloon's worth
}

TEST(LevelSelection, AHeldReturnDoesNotChooseALevel) {
    Selection s("1 enter\n60\n62 esc\n");
    ASSERT_TRUE(s.run());
    EXPECT_EQ(s.result, 0);
}

TEST(LevelSelection, ReturnChoosesAnOpenLevel) {
    Selection s("3 enter\n");
    ASSERT_TRUE(s.run());
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.level, 1);
}

TEST(LevelSelection, ALockedLevelStaysInTheList) {
    Selection s("3 up\n4\n6 enter\n8\n10 esc\n");
    ASSERT_TRUE(s.run());
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.t.platform.framesEnded(), 9);  // still running at frame 10
}

// Up moves one level at once, then nothing for 20 frames, then one a frame.
TEST(LevelSelection, HeldUpRepeatsAfterTwentyFrames) {
    Selection s("10 up\n40\n", 60);
    std::vector<std::pair<int, int>> moves;
    int16_t last = 1;
    watchFrames(s.t, [&](int frame) {
        if (s.g.selection->selectedLevel != last)
            moves.push_back({frame, s.g.selection->selectedLevel});
        last = s.g.selection->selectedLevel;
    });
    EXPECT_FALSE(s.run());
    std::vector<std::pair<int, int>> expected{{10, 2}};
    for (int f = 31; f < 40; ++f) expected.push_back({f, f - 28});
    EXPECT_EQ(moves, expected);
}

TEST(LevelSelection, HomeAndEndJumpToTheEnds) {
    Selection s("5 home\n6\n", 10);
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.g.selection->selectedLevel, 50);
    Selection e("5 end\n6\n", 10);
    EXPECT_FALSE(e.run(30, false));
    EXPECT_EQ(e.g.selection->selectedLevel, 1);
}

TEST(LevelSelection, TheWinPictureIsShownOnceAndThenOnW) {
    Selection s("5 enter\n7\n9 w\n11\n", 20);
    for (int n = 1; n <= 50; ++n) s.g.save.writeRecord(n, {kCompletedMarker, 1000, 1});
    std::vector<int16_t> shown;
    watchFrames(s.t, [&](int) { shown.push_back(s.g.selection->winShown); });
    EXPECT_FALSE(s.run(50));
    ASSERT_GE(shown.size(), 12u);
    EXPECT_TRUE(shown[3]);   // frame 4: up by itself
    EXPECT_FALSE(shown[5]);  // dismissed at frame 5
    EXPECT_TRUE(s.g.gameWon);
    EXPECT_EQ(s.g.save.readByte(7), 56);
    EXPECT_TRUE(shown[9]);  // W at frame 9 shows it again
}

TEST(LevelSelection, TheSliderAndViewSettleOnTheLevel) {
    Selection s("", 200);
    EXPECT_FALSE(s.run(7, true));
    EXPECT_NEAR(s.g.scrolly, s.g.selection->levelList[7].ypos - 400, 5);
}

}  // namespace
}  // namespace tumbrix
