// The built-in levels as the game loads them from its own resources: the
// first tutorial and the credits, whose texts the game depends on.
#include <gtest/gtest.h>

#include <string>

#include "level_support.h"

namespace tumbrix {
namespace {

using testing::GameWithText;

// Loads levels 1 and 99 through LoadLevel and checks the tables it fills: name, chick goal,
// objects and signs. Rewording a sign in either level can therefore fail a test here.
TEST(BuiltInLevels, TheFirstTutorialTeachesWithSixSigns) {
    GameWithText g{std::nullopt};
    Tumbrix& t = g.game;
    t.LoadLevel(1);
    EXPECT_EQ(t.levelName, "Tutorial A: The journey begins");
    EXPECT_EQ(t.chicksNeeded, 1);
    // Signs are numbered from 1, and a wrong count stops the test before signTexts[6] is read.
    ASSERT_EQ(t.signCount, 6);
    EXPECT_NE(t.signTexts[1].find("Walk"), std::string::npos);
    EXPECT_NE(t.signTexts[6].find("caught the chick"), std::string::npos);
    EXPECT_NE(t.signTexts[6].find("up"), std::string::npos);
}

TEST(BuiltInLevels, TheCreditsNeverEndAndNameWhatTheGameIsMadeWith) {
    GameWithText g{std::nullopt};
    Tumbrix& t = g.game;
    t.LoadLevel(99);
    EXPECT_EQ(t.chicksNeeded, 200);
    // The most chicks the level can yield, a type 5 object counting as four. Staying below the
    // goal of 200 keeps the exit from completing the level.
    int chicks = 0;
    for (size_t i = 1; i <= size_t(t.objectCount); ++i)
        chicks += t.objects[i].mytype == 3 ? 1 : t.objects[i].mytype == 5 ? 4 : 0;
    EXPECT_LT(chicks, t.chicksNeeded);
    std::string all;
    for (size_t i = 1; i <= size_t(t.signCount); ++i) all += t.signTexts[i] + "\n";
    for (const char* name : {"the Tumbrix team", "SDL2", "SDL2_ttf", "libmpg123",
                             "Liberation fonts", "SIL Open Font License", "FluidR3 Mono GM", "MIT",
                             "librsvg", "cairo", "sox", "lame", "abcMIDI", "FluidSynth"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace tumbrix
