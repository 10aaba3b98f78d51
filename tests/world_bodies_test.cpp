// Eggs and springs: pushing, bouncing, wobbling, hatching and launching.
#include <gtest/gtest.h>

#include <vector>

#include "world/catalogue.h"
#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

TEST(Eggs, TheSheepPushesAnEggTwoAFrame) {
    WorldGame w(fixtureText("egg.txt"));
    // The cap on frames makes a sheep that never reaches the egg fail the checks below instead of
    // looping forever.
    int frames = 0;
    while (w.objectOf(1).xpos == 8200 && ++frames < 60) w.step(1, {key::kRight});
    std::vector<int> moves;
    for (int i = 0; i < 5; ++i) {
        const int x = w.objectOf(1).xpos;
        w.step(1, {key::kRight});
        moves.push_back(w.objectOf(1).xpos - x);
    }
    EXPECT_EQ(moves, (std::vector<int>{2, 2, 2, 2, 2}));
    // The sheep is 80 wide, so its right side stays flush with the egg while it pushes.
    EXPECT_EQ(w.playerObject().xpos + 80, w.objectOf(1).xpos);
}

TEST(Eggs, APushFromTheRightMovesItLeft) {
    WorldGame w(fixtureText("egg.txt"));
    // Set by hand in place of a sheep's contact, and just once, so the second pass shows what
    // remains of the push when nothing renews it.
    w.objectOf(1).hitSide = 2;
    const int x = w.objectOf(1).xpos;
    w.game.moveCharacters();
    w.game.moveCharacters();
    EXPECT_EQ(w.objectOf(1).xpos - x, -3);  // a single push: 3 pixels in two frames
}

TEST(Eggs, LandingBouncesThreeQuartersLessOne) {
    WorldGame w(fixtureText("egg.txt"));
    // Eight pixels above its resting height at speed 8, so this pass brings it exactly to the
    // ground. Three quarters of 8 is 6, and one less leaves 5 upward.
    w.objectOf(1).ypos = 9966 - 8;
    w.character(1).speedy = 8;
    w.game.moveCharacters();
    EXPECT_EQ(w.character(1).speedy, -5);
    EXPECT_EQ(w.objectOf(1).ypos, 9966);

    WorldGame resting(fixtureText("egg.txt"));
    // An egg at rest must not start to bounce by itself: after 20 passes it has neither speed nor
    // a changed height.
    for (int i = 0; i < 20; ++i) resting.game.moveCharacters();
    EXPECT_EQ(resting.character(1).speedy, 0);
    EXPECT_EQ(resting.objectOf(1).ypos, 9966);
}

TEST(Eggs, AWobbleShowsItsThreePictures) {
    WorldGame w(fixtureText("egg.txt"));
    w.objectOf(1).status = 2;
    std::vector<int> pics;
    for (int i = 0; i < 12; ++i) {
        w.game.moveCharacters();
        pics.push_back(w.objectOf(1).pic);
    }
    // The first picture lasts 3 frames and the next two 4 each. The twelfth pass returns to
    // picture 19, and by then the status is back at 1.
    EXPECT_EQ(pics, (std::vector<int>{20, 20, 20, 19, 19, 19, 19, 21, 21, 21, 21, 19}));
    EXPECT_EQ(w.objectOf(1).status, 1);
}

TEST(Eggs, TheSheepLandingOnAnEggHatchesFourChicks) {
    WorldGame w(fixtureText("egg.txt"));
    Tumbrix& g = w.game;
    w.playerObject().xpos = 8185;
    w.playerObject().ypos = 9800;
    // Copied before the fall, because the chicks' heights are checked against the place where the
    // egg lay.
    const LevelObject egg = w.objectOf(1);
    // The landing is marked in one step and the egg hatches in the next, so the loop stops between
    // the two and the counts below are taken before any chick exists.
    while (w.objectOf(1).hitSide != 3) {
        w.step();
        ASSERT_LT(w.playerObject().ypos, 9966) << "the sheep missed the egg";
    }
    const int objects = g.objectCount, characters = g.characterCount;
    w.step();
    EXPECT_FALSE(w.objectOf(1).active);
    EXPECT_EQ(w.player().speedy, -21);  // thrown up at -22, then its own move
    ASSERT_EQ(g.objectCount, objects + 4);
    ASSERT_EQ(g.characterCount, characters + 4);
    // They move in this same pass, in order: the third rises into the
    // fourth, which has not moved yet, and bumps its head.
    const struct {
        // Heights are measured from the egg's top. A free chick rises 10 and its speed of -10
        // loses one. The first is then at -5 with its underside at 15, which leaves room for the
        // second at 20. The third stops under the fourth, at 5 plus the chick height of 20, with
        // speed 0.
        int dy, speedy;
    } after[] = {{5 - 10, -9}, {30 - 10, -9}, {5 + 20, 0}, {5 - 10, -9}};
    for (int k = 0; k < 4; ++k) {
        const Character& c = g.characters[size_t(characters + 1 + k)];
        const LevelObject& o = g.objects[size_t(c.numObject)];
        // New objects and characters are appended in the same order, so the k-th new character
        // owns the k-th new object.
        EXPECT_EQ(c.numObject, objects + 1 + k);
        EXPECT_EQ(o.mytype, Type::kChick);
        EXPECT_TRUE(o.active);
        EXPECT_EQ(o.ypos, egg.ypos + after[k].dy) << k;
        EXPECT_EQ(c.speedy, after[k].speedy) << k;
    }
    bool shell = false;
    for (int e = 1; e <= g.effectCount; ++e) shell |= g.effects[size_t(e)].kind == 2;
    EXPECT_TRUE(shell);
}

TEST(Eggs, ASmallSheepLandingLeavesItWhole) {
    WorldGame w(fixtureText("egg.txt"));
    w.player().small = 1;
    w.playerObject().pic = 65;
    w.playerObject().xpos = 8215;
    w.playerObject().ypos = 9900;
    // Thirty steps are ample for the fall of 46 pixels from 9900 to 9946. A small sheep is 20
    // high, against 80 for a normal one.
    w.step(30);
    EXPECT_TRUE(w.objectOf(1).active);
    EXPECT_EQ(w.playerObject().ypos, 9966 - 20);  // resting on it
}

TEST(Springs, LaunchWhatRestsOnThemUnlessABlockIsAbove) {
    WorldGame w(fixtureText("spring.txt"));
    w.game.moveCharacters();
    // Character 2 sleeps on the first spring, character 4 on the second,
    // under a block.
    EXPECT_EQ(w.character(2).speedy, -19);
    // The launch and the first rise happen in one pass: 20 pixels up, after which the speed has
    // dropped from -20 to -19.
    EXPECT_EQ(w.objectOf(2).ypos, 9956 - 20);
    EXPECT_EQ(w.objectOf(2).status, 0);  // rising woke it
    EXPECT_EQ(w.character(4).speedy, 0);
    EXPECT_EQ(w.objectOf(4).ypos, 9956);
    EXPECT_EQ(w.objectOf(4).status, 2);
}

TEST(Springs, TheSheepIsLaunchedOnItsNextMove) {
    WorldGame w(fixtureText("spring.txt"));
    w.playerObject().xpos = 8380;
    // The sheep is 80 high, so its feet are at 9976, level with the feet of the chick that slept
    // here: 9956 + 20.
    w.playerObject().ypos = 9976 - 80;
    w.objectOf(2).active = kFalse;  // the chick is not in the way
    w.step();
    EXPECT_EQ(w.player().speedy, -19);
}

}  // namespace
}  // namespace tumbrix::testing
