// The title screen driven through key scripts on the headless backend.
#include <gtest/gtest.h>

#include <vector>

#include "menus/title_state.h"
#include "screen_fixture.h"

namespace tumbrix {
namespace {

using screens::runsToEnd;
using screens::scripted;
using screens::watchFrames;

TEST(TitleScreen, HeldConfirmAtEntryDoesNothingAndEscIsIgnored) {
    TestGame t(scripted("1 enter\n100 esc\n120\n130 enter\n", 400));
    Tumbrix& g = t.started();
    int16_t result = -1;
    ASSERT_TRUE(runsToEnd([&] { result = g.TitleScreen(); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(t.platform.framesEnded(), 129);  // returns in frame 130, before its wait
}

TEST(TitleScreen, ExitReturnsZero) {
    TestGame t(scripted("10 down\n12\n14 down\n16\n18 down\n20\n22 space\n", 400));
    Tumbrix& g = t.started();
    int16_t result = -1;
    ASSERT_TRUE(runsToEnd([&] { result = g.TitleScreen(); }));
    EXPECT_EQ(result, 0);
}

TEST(TitleScreen, SettingsBeforeTheSheepLandsIsIgnored) {
    // SETTINGS confirmed at frame 20, long before the sheep rests: the page
    // does not open, so Esc cannot store anything and the lines stay below.
    TestGame t(scripted("10 down\n12\n20 enter\n22\n", 60));
    Tumbrix& g = t.started();
    EXPECT_FALSE(runsToEnd([&] { g.TitleScreen(); }));
    EXPECT_GE(g.title->sfxLineY, 606);
}

TEST(TitleScreen, SettingsAreStoredOnLeavingThePage) {
    TestGame t(
        scripted("200 down\n202\n204 enter\n206\n"
                 "230 left\n232\n234 left\n236\n"   // effects 10 -> 8
                 "240 down\n242\n244 left\n246\n"   // music 10 -> 9
                 "250 down\n252\n254 right\n256\n"  // numpad keys
                 "260 esc\n262\n"
                 "300 down\n302\n304 down\n306\n308 enter\n",
                 600));
    Tumbrix& g = t.started();
    int16_t result = -1;
    ASSERT_TRUE(runsToEnd([&] { result = g.TitleScreen(); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g.sfxVolume, 8);
    EXPECT_EQ(g.musicVolume, 9);
    EXPECT_TRUE(g.numpadKeys);
    EXPECT_EQ(g.save.readByte(6), 1);
    EXPECT_EQ(g.save.readByte(8), 0);
    EXPECT_EQ(g.save.readByte(9), 8);
    EXPECT_EQ(g.save.readByte(10), 9);
}

TEST(TitleScreen, NothingIsStoredWhileThePageIsOpen) {
    TestGame t(scripted("200 down\n202\n204 enter\n206\n230 left\n232\n", 260));
    Tumbrix& g = t.started();
    EXPECT_FALSE(runsToEnd([&] { g.TitleScreen(); }));
    EXPECT_EQ(g.sfxVolume, 9);
    EXPECT_EQ(g.save.readByte(9), 10);
}

TEST(TitleScreen, VolumesStopAtTheirEnds) {
    TestGame t(scripted("200 down\n202\n204 enter\n206\n210 right\n240\n", 260));
    Tumbrix& g = t.started();
    EXPECT_FALSE(runsToEnd([&] { g.TitleScreen(); }));
    EXPECT_EQ(g.sfxVolume, 10);
}

// Held Down moves the cursor at once, then nothing for 20 frames, then every frame.
TEST(TitleScreen, HeldArrowRepeatsAfterTwentyFrames) {
    TestGame t(scripted("200 down\n202\n204 enter\n206\n220 down\n", 260));
    Tumbrix& g = t.started();
    g.gameWon = kTrue;
    std::vector<int> moves;
    int16_t line = 1;
    watchFrames(t, [&](int frame) {
        if (g.title->optionLine != line) moves.push_back(frame);
        line = g.title->optionLine;
    });
    EXPECT_FALSE(runsToEnd([&] { g.TitleScreen(); }));
    EXPECT_EQ(moves, (std::vector<int>{220, 241, 242}));
    EXPECT_EQ(g.title->optionLine, 4);
}

// The reverse mode line is neither reachable nor drawn before the game is won.
class ReverseLine : public ::testing::TestWithParam<bool> {};

TEST_P(ReverseLine, OnlyWithTheGameWon) {
    const bool won = GetParam();
    TestGame t(scripted("200 down\n202\n204 enter\n206\n220 down\n", 300));
    Tumbrix& g = t.started();
    g.gameWon = won ? kTrue : kFalse;
    EXPECT_FALSE(runsToEnd([&] { g.TitleScreen(); }));
    EXPECT_EQ(g.title->optionLine, won ? 4 : 3);
    // The label is orange text near (198, 518) once the lines have moved in.
    int orange = 0;
    const Surface& screen = t.platform.screen();
    for (int y = 515; y < 545; ++y)
        for (int x = 190; x < 380; ++x)
            if (screen.pixel(x, y) == pixelRgb(255, 200, 100)) ++orange;
    EXPECT_EQ(orange > 0, won);
}

INSTANTIATE_TEST_SUITE_P(TitleScreen, ReverseLine, ::testing::Bool());

}  // namespace
}  // namespace tumbrix

namespace tumbrix {
namespace {

// CREDITS plays level 99 like any level; the title screen then goes on.
TEST(TitleScreen, CreditsPlayTheCreditsLevelAndComeBack) {
    TestGame t(screens::scripted("10 down\n12\n14 down\n16\n20 enter\n22\n80 esc\n82\n", 120));
    Tumbrix& g = t.started();
    std::vector<int> playing;
    screens::watchFrames(t, [&](int frame) {
        if (g.playing) playing.push_back(frame);
    });
    EXPECT_FALSE(screens::runsToEnd([&] { g.TitleScreen(); }));
    ASSERT_FALSE(playing.empty());
    EXPECT_EQ(playing.front(), 40);            // the iris takes frames 20 to 39
    EXPECT_EQ(playing.back(), 79);             // Esc in frame 80 ends the run
    EXPECT_EQ(t.platform.framesEnded(), 120);  // and the title screen ran on
}

}  // namespace
}  // namespace tumbrix
