// The characters that only show themselves, and the level selection's
// drifting sprites.
#include <gtest/gtest.h>

#include <vector>

#include "world/catalogue.h"
#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

TEST(Ambient, FansTurnEveryFrame) {
    // The two fans alternate in opposite senses, the first from 36 to 38 and the second from 39 to
    // 37. Pictures are read after each pass, so a fan that skipped a frame would show the same
    // number twice.
    WorldGame w(withLines(fixtureText("flat.txt"), {"11,8300,9952", "12,8400,9952"}));
    std::vector<int> a, b;
    for (int i = 0; i < 4; ++i) {
        w.game.moveCharacters();
        a.push_back(w.objectOf(1).pic);
        b.push_back(w.objectOf(2).pic);
    }
    EXPECT_EQ(a, (std::vector<int>{36, 38, 36, 38}));
    EXPECT_EQ(b, (std::vector<int>{39, 37, 39, 37}));
}

TEST(Ambient, TheExitSparklesOnlyOnceOpen) {
    WorldGame w(withLines(fixtureText("flat.txt"), {"17,8200,9952"}));
    // effectCount is not cleared in this test, so it adds up the sparkles of all the passes. The
    // second run of 50 at 1 in 2 should give about 25, well inside the accepted 11 to 39.
    for (int i = 0; i < 50; ++i) w.game.moveCharacters();
    EXPECT_EQ(w.game.effectCount, 0);  // one chick still missing
    w.game.chicksEaten = 1;
    for (int i = 0; i < 50; ++i) w.game.moveCharacters();
    EXPECT_GT(w.game.effectCount, 10);  // a chance of 1 in 2 per frame
    EXPECT_LT(w.game.effectCount, 40);
    for (int e = 1; e <= w.game.effectCount; ++e) {
        const Effect& s = w.game.effects[size_t(e)];
        // The corner of each sparkle is 36 to 105 right of the exit's own and 46 to 115 below it,
        // the upper ends excluded.
        EXPECT_GE(s.xpos, 8200 + 36);
        EXPECT_LT(s.xpos, 8200 + 36 + 70);
        EXPECT_GE(s.ypos, 9952 + 46);
        EXPECT_LT(s.ypos, 9952 + 46 + 70);
    }
}

TEST(Ambient, WindStreaksStartInsideTheirCell) {
    WorldGame w(fixtureText("air.txt"));
    for (int i = 0; i < 300; ++i) w.game.moveCharacters();
    // Without this check a level that made no wind at all would pass, since the loop below would
    // have nothing to look at.
    ASSERT_GT(w.game.effectCount, 0);
    for (int e = 1; e <= w.game.effectCount; ++e) {
        const Effect& s = w.game.effects[size_t(e)];
        EXPECT_EQ(s.kind, 4);
        EXPECT_EQ(s.speedx, 10);
        EXPECT_GE(s.xpos, 8080);
        // Both ends are allowed here: 8080 to 8207 across and 9952 to 10015 down.
        EXPECT_LE(s.xpos, 8144 + 63);
        EXPECT_GE(s.ypos, 9952);
        EXPECT_LE(s.ypos, 9952 + 63);
    }
}

TEST(Ambient, SwitchGlittersAndHollowShowsEyes) {
    WorldGame w(withLines(fixtureText("flat.txt"), {"26,8200,9952", "27,8300,9952"}));
    int glitter = 0, eyes = 0;
    for (int i = 0; i < 1500; ++i) {
        w.game.moveCharacters();
        for (int e = 1; e <= w.game.effectCount; ++e) {
            glitter += w.game.effects[size_t(e)].kind == 11;
            eyes += w.game.effects[size_t(e)].kind == 12;
        }
        // Emptied after each pass so that an effect is counted once, in the frame that made it.
        // Left in place, it would be counted again in every later frame. The expected totals come
        // to about 1 glitter in 3 frames and 1 pair of eyes in 150.
        w.game.effectCount = 0;
    }
    EXPECT_NEAR(glitter, 500, 100);
    EXPECT_NEAR(eyes, 10, 8);
}

TEST(Ambient, BeetleWandersOnThreeFramesInSevenAndKeepsNearHome) {
    WorldGame w(withLines(fixtureText("flat.txt"), {"20,8300,9900"}));
    int moves = 0;
    for (int i = 0; i < 7000; ++i) {
        // This has to be a copy: a reference would show the position after the pass and no move
        // would ever be counted.
        const LevelObject before = w.objectOf(1);
        w.game.moveCharacters();
        const LevelObject& o = w.objectOf(1);
        moves += o.xpos != before.xpos || o.ypos != before.ypos;
        ASSERT_GE(w.character(1).speedx, -2);
        ASSERT_LE(w.character(1).speedx, 2);
        ASSERT_GE(w.character(1).speedy, -2);
        ASSERT_LE(w.character(1).speedy, 2);
        ASSERT_GE(o.pic, 50);
        ASSERT_LE(o.pic, 57);
        ASSERT_LT(std::abs(o.xpos - 8300), 200);
        ASSERT_LT(std::abs(o.ypos - 9900), 200);
    }
    // Three sevenths of 7000 is 3000. It is an upper bound because a moving frame whose two speeds
    // are both 0 leaves the beetle in place and is not counted.
    EXPECT_LE(moves, 3000);
}

TEST(Ambient, BeetleFarRightOfHomeTurnsBack) {
    WorldGame w(withLines(fixtureText("flat.txt"), {"20,8300,9900"}));
    // 101 pixels right of 8300, where it was placed, and still heading right.
    w.objectOf(1).xpos = 8401;
    w.character(1).speedx = 2;
    w.character(1).pace = 6;  // its heading changes this frame
    w.game.moveCharacters();
    EXPECT_LE(w.character(1).speedx, 2);
    EXPECT_GE(w.character(1).speedx, 0);  // 2, lowered by 1, plus -1..+1
    EXPECT_NE(w.character(1).speedx, 2 + 1);
}

// Sprites of the level selection's scene, set up as that screen does.
struct SceneTest : ::testing::Test {
    WorldGame w{fixtureText("flat.txt")};
    // Adds a character with its object, numbered after those of the loaded level. Callers keep the
    // returned reference across further calls, so the character table must not move in memory.
    Character& add(int16_t mytype, int16_t pic, int16_t x, int16_t y, int16_t speedx) {
        Character& c = w.game.characters[size_t(++w.game.characterCount)];
        c = Character{};
        c.numObject = w.game.addObject(kTrue, pic, 1, mytype, x, y);
        c.speedx = speedx;
        // The starting height is kept on the character as well as on its object.
        c.auxy = y;
        return c;
    }
};

TEST_F(SceneTest, BalloonsAndBubblesWrapAcross) {
    Character& balloon = add(Type::kBalloon, 58, 810, 100, 1);
    Character& bubble = add(Type::kBubbleChick, 130, -50, 200, -1);
    balloon.pace = 2;  // moves this frame
    bubble.pace = 2;
    w.game.moveCharacters();
    // Each lands exactly on the opposite edge, with no step added in the same frame: 810 going
    // right becomes -50, and -50 going left becomes 810.
    EXPECT_EQ(w.game.objects[size_t(balloon.numObject)].xpos, -50);
    EXPECT_EQ(w.game.objects[size_t(bubble.numObject)].xpos, 810);
}

TEST_F(SceneTest, SaucerComesBackAtANewHeight) {
    Character& saucer = add(Type::kSaucer, 59, 810, 100, 1);
    // No pace is set here, unlike for the balloon and the bubble: the saucer wraps in the first
    // pass anyway.
    w.game.moveCharacters();
    const LevelObject& o = w.game.objects[size_t(saucer.numObject)];
    EXPECT_EQ(o.xpos, -50);
    EXPECT_GE(o.ypos, 0);
    EXPECT_LT(o.ypos, 300);
    EXPECT_GE(saucer.speedy, -1);
    EXPECT_LE(saucer.speedy, 1);
    EXPECT_EQ(o.pic, 59);
}

}  // namespace
}  // namespace tumbrix::testing
