// The switch's toggle cycle and the magic wands.
#include <gtest/gtest.h>

#include <vector>

#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

// The calls of doToggle after the touch on which each metal block went.
std::vector<int> removalCalls(WorldGame& w, int calls, int& endedOn) {
    Tumbrix& g = w.game;
    std::vector<int> out;
    std::vector<int16_t> metal;
    // The list is made before the first call, so blocks already gone at the start are not counted
    // later as removals.
    for (int i = 1; i <= g.objectCount; ++i)
        if (g.objects[size_t(i)].pic == 93 && g.objects[size_t(i)].active)
            metal.push_back(int16_t(i));
    g.switchOn = 1;
    endedOn = 0;
    // 10000 marks a finished cycle. endedOn stays 0 when the calls run out first.
    for (int call = 1; call <= calls && g.switchOn != 10000; ++call) {
        g.doToggle();
        for (int16_t n : metal) {
            if (!g.objects[size_t(n)].active && g.objects[size_t(n)].pic == 93) {
                out.push_back(call);
                // A removed block keeps picture 93 and would be recorded again on each later call;
                // clearing the picture keeps it to one entry.
                g.objects[size_t(n)].pic = 0;  // counted
            }
        }
        if (g.switchOn == 10000) endedOn = call;
    }
    return out;
}

TEST(Toggle, ThreeBlocksGoOnCalls14_27_40AndCall53EndsTheCycle) {
    WorldGame w(fixtureText("switch.txt"));
    int ended = 0;
    // The first block goes on call 14 and the others follow 13 calls apart; the turn that finds no
    // block left, 14 + 3 x 13 = 53, ends the cycle.
    EXPECT_EQ(removalCalls(w, 100, ended), (std::vector<int>{14, 27, 40}));
    EXPECT_EQ(ended, 53);
}

TEST(Toggle, WithoutBlocksTheFourteenthCallEndsIt) {
    WorldGame w(fixtureText("flat.txt"));
    int ended = 0;
    EXPECT_TRUE(removalCalls(w, 100, ended).empty());
    EXPECT_EQ(ended, 14);
}

TEST(Toggle, BlocksAlreadyGoneAreSkipped) {
    WorldGame w(fixtureText("switch.txt"));
    for (int i = 1; i <= w.game.objectCount; ++i) {
        if (w.game.objects[size_t(i)].pic == 93) {
            w.game.objects[size_t(i)].active = kFalse;
            // One block is enough. The other two still go on 14 and 27, with no idle turn for the
            // missing one, and the end comes 13 calls sooner.
            break;
        }
    }
    int ended = 0;
    EXPECT_EQ(removalCalls(w, 100, ended), (std::vector<int>{14, 27}));
    EXPECT_EQ(ended, 40);
}

TEST(Toggle, TheSheepStartsItThroughTheWorldStep) {
    WorldGame w(fixtureText("switch.txt"));
    w.step(3, {key::kRight});
    ASSERT_GE(w.game.switchOn, 1);
    // Three blocks take 53 calls, so sixty steps are enough at one call a step.
    w.step(60);
    int gone = 0;
    for (int i = 1; i <= w.game.objectCount; ++i)
        gone += w.game.objects[size_t(i)].pic == 93 && !w.game.objects[size_t(i)].active;
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(w.game.switchOn, 10000);
}

// The big wand's home centre (8040, 9950) lies 26 above the sheep's centre.
TEST(Wands, TheBigWandShrinksTheSheep) {
    WorldGame w(fixtureText("wands.txt"));
    // The limit turns a wand that never arrives into a failed assertion instead of an endless
    // loop.
    int frames = 0;
    while (w.player().small == 0 && ++frames < 40) w.step();
    ASSERT_LT(frames, 40);
    EXPECT_EQ(w.playerObject().pic, 65);
    EXPECT_EQ(w.playerObject().xpos, 8030);
    EXPECT_EQ(w.player().facing, 0);
    EXPECT_EQ(w.character(1).mode, 1);
}

TEST(Wands, NearnessIsMeasuredFromHomeAndStrict) {
    const struct {
        int offset;
        bool follows;
    } cases[] = {{99, true}, {100, false}, {-99, true}, {-100, false}};
    for (const auto& c : cases) {
        // Sheep centre at (8040, 9976); the wand's home centre offset on both axes.
        const int x = 8040 + c.offset - 25, y = 9976 + c.offset - 25;
        // Taking off 25 turns the wand's centre into its corner: offset 99 gives x = 8040 + 99 -
        // 25 = 8114. At 100 on both axes the wand must already stay at home.
        WorldGame w(withLines(fixtureText("flat.txt"),
                              {"22," + std::to_string(x) + "," + std::to_string(y)}));
        w.game.moveCharacters();
        EXPECT_EQ(w.character(1).mode == 1, c.follows) << c.offset;
    }
}

TEST(Wands, EachWandAnswersOnlyItsSize) {
    WorldGame w(fixtureText("wands.txt"));
    // The wand is close by, so it is the sheep's size and not the distance that keeps it at mode
    // 0.
    w.player().small = 1;
    w.game.moveCharacters();
    EXPECT_EQ(w.character(1).mode, 0);  // the big wand ignores a small sheep
    WorldGame normal(withLines(fixtureText("flat.txt"), {"23,8030,9966"}));
    normal.game.moveCharacters();
    EXPECT_EQ(normal.character(1).mode, 0);  // the small wand ignores a normal one
}

TEST(Wands, GlideCoversItsShareOfTheWay) {
    const struct {
        const char* code;
        int ox, oy, moved;
    } cases[] = {{"22", 32, 10, 3}, {"23", 10, 3, 2}};
    for (const auto& c : cases) {
        // The sheep small for the small wand, placed so its target is 10 to the wand's right.
        WorldGame w(withLines(fixtureText("flat.txt"), {std::string(c.code) + ",8000,9950"}));
        // The std::string makes this compare the text; two plain char pointers would compare
        // addresses.
        if (c.code == std::string("23")) {
            w.player().small = 1;
            w.playerObject().pic = 65;
        }
        // ox and oy lead from the sheep's corner to the wand's target. For 22 the sheep stands at
        // 7978, so the target is 7978 + 32 = 8010, and one pass covers 3 of the 10 from 8000. The
        // target is level with the wand, so y must not change.
        w.playerObject().xpos = int16_t(8000 + 10 - c.ox);
        w.playerObject().ypos = int16_t(9950 - c.oy);
        w.game.moveCharacters();
        EXPECT_EQ(w.objectOf(1).xpos, 8000 + c.moved) << c.code;
        EXPECT_EQ(w.objectOf(1).ypos, 9950) << c.code;
    }
}

TEST(Wands, TheSmallWandRestoresTheSheep) {
    WorldGame w(withLines(fixtureText("flat.txt"), {"23,8040,9990"}));
    w.player().small = 1;
    w.playerObject().pic = 65;
    w.playerObject().xpos = 8030;
    // 9996 is the normal sheep's 9936 plus 60, which keeps the feet on the same ground. Growing
    // back takes the 30 off x again.
    w.playerObject().ypos = 9996;
    int frames = 0;
    while (w.player().small == 1 && ++frames < 40) w.step();
    ASSERT_LT(frames, 40);
    EXPECT_EQ(w.playerObject().pic, 1);
    EXPECT_EQ(w.playerObject().xpos, 8000);
}

TEST(Wands, HoverKeepsToItsOrbit) {
    WorldGame w(withLines(fixtureText("flat.txt"), {"22,8600,9800", "23,8800,9800"}));
    int minX = 0, maxX = 0, minY = 0, maxY = 0, sminX = 0, smaxX = 0, sminY = 0, smaxY = 0;
    // Both homes lie more than 500 from the sheep, so the wands only hover. The bounds start at 0,
    // the home position, and can only widen from there.
    for (int i = 0; i < 400; ++i) {
        w.game.moveCharacters();
        const int dx = w.objectOf(1).xpos - 8600, dy = w.objectOf(1).ypos - 9800;
        minX = std::min(minX, dx), maxX = std::max(maxX, dx), minY = std::min(minY, dy),
        maxY = std::max(maxY, dy);
        const int sx = w.objectOf(2).xpos - 8800, sy = w.objectOf(2).ypos - 9800;
        sminX = std::min(sminX, sx), smaxX = std::max(smaxX, sx), sminY = std::min(sminY, sy),
        smaxY = std::max(smaxY, sy);
    }
    // The big wand's orbit spans 16 on both axes and the small one's 9; a least y of 0 means
    // neither rises above its home.
    EXPECT_EQ((std::vector<int>{minX, maxX, minY, maxY}), (std::vector<int>{-6, 10, 0, 16}));
    EXPECT_EQ((std::vector<int>{sminX, smaxX, sminY, smaxY}), (std::vector<int>{-3, 6, 0, 9}));
}

}  // namespace
}  // namespace tumbrix::testing
