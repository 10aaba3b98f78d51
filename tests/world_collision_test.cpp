// The contact test's five directions and what each action does.
#include <gtest/gtest.h>

#include "world/catalogue.h"
#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

// A chick (20 x 20) as the mover and one block (64 x 64) to meet; character 1
// is the chick, so actions change its speeds.
struct CollisionTest : ::testing::Test {
    // The members are initialised from top to bottom and each uses the ones above it, so their
    // order must be kept: the level first, then the object numbers, then the references. The block
    // is the last object loaded, hence objectCount is its number.
    WorldGame w{levelLines({"1,\"Contact\",0", "2,7000,9000", "3,8000,9000", "6,8100,9100"})};
    Tumbrix& g = w.game;
    int16_t mover = g.characters[1].numObject;
    int16_t block = g.objectCount;
    LevelObject& m = g.objects[size_t(mover)];
    LevelObject& t = g.objects[size_t(block)];
    // Tests the mover against the block alone. The direction is 1 for the mover's top, 2 its left,
    // 3 its right, 4 its bottom and 5 for an overlap. The default action 0 leaves the mover where
    // it is.
    bool meets(int16_t direction, int16_t action = 0) {
        // Tells the contact test which character's speeds an action may change. The list of close
        // objects starts at entry 1.
        g.moverIndex = 1;
        g.closeObjects[1] = block;
        return g.checkCollision(mover, g.closeObjects, 1, direction, action);
    }
};

TEST_F(CollisionTest, EdgesAreInclusiveAndOverlapIsStrict) {
    // Block box: x 8100..8164, y 9100..9164. The mover is 20 x 20.
    const struct {
        int16_t x, y;
        bool top, left, right, bottom, overlap;
    } cases[] = {
        {8120, 9080, false, false, false, true, false},   // resting on it
        {8120, 9164, true, false, false, false, false},   // just below it
        {8080, 9120, false, false, true, false, false},   // touching its left side
        {8164, 9120, false, true, false, false, false},   // touching its right side
        {8120, 9120, true, true, true, true, true},       // inside
        {8120, 9060, false, false, false, false, false},  // a pixel above resting
        {8079, 9120, false, false, false, false, false},  // a pixel left of touching
    };
    for (const auto& c : cases) {
        m.xpos = c.x;
        m.ypos = c.y;
        // The five calls may share one position because action 0 moves nothing. In the first case
        // the mover's bottom is 9080 + 20 = 9100, equal to the block's top: that counts as contact
        // below but not as an overlap.
        EXPECT_EQ(meets(1), c.top) << c.x << "," << c.y;
        EXPECT_EQ(meets(2), c.left) << c.x << "," << c.y;
        EXPECT_EQ(meets(3), c.right) << c.x << "," << c.y;
        EXPECT_EQ(meets(4), c.bottom) << c.x << "," << c.y;
        EXPECT_EQ(meets(5), c.overlap) << c.x << "," << c.y;
    }
}

TEST_F(CollisionTest, LandingBumpingAndSideStopsPlaceTheMoverFlush) {
    Character& c = g.characters[1];
    // The mover's bottom is at 9110, 10 inside the block, so landing lifts it to 9100 - 20 = 9080.
    m.xpos = 8120, m.ypos = 9090, c.speedy = 10;
    meets(4, 1);
    EXPECT_EQ(m.ypos, 9080);
    EXPECT_EQ(c.speedy, 0);
    m.ypos = 9070, c.speedy = 5;  // above the landing height: only the speed stops
    // With the block's top at 9090 the landing height is 9070, where the mover already is.
    g.objects[size_t(block)].ypos = 9090;
    meets(4, 1);
    EXPECT_EQ(m.ypos, 9070);
    EXPECT_EQ(c.speedy, 0);
    t.ypos = 9100;
    // Rising into the block from below, it is put back to the block's underside, 9100 + 64.
    m.ypos = 9150, c.speedy = -5;
    meets(1, 2);
    EXPECT_EQ(m.ypos, 9164);
    EXPECT_EQ(c.speedy, 0);
    // A stop at the side clears the pace along with the speed. The mover goes to the block's right
    // side, 8100 + 64, and further down to its left side, 8100 - 20.
    m.xpos = 8150, m.ypos = 9120, c.speedx = -6, c.pace = 7;
    meets(2, 3);
    EXPECT_EQ(m.xpos, 8164);
    EXPECT_EQ(c.speedx, 0);
    EXPECT_EQ(c.pace, 0);
    m.xpos = 8090, c.speedx = 6, c.pace = 7;
    meets(3, 4);
    EXPECT_EQ(m.xpos, 8080);
    EXPECT_EQ(c.speedx, 0);
    EXPECT_EQ(c.pace, 0);
}

TEST_F(CollisionTest, BounceIsThreeQuartersRoundedToEven) {
    const struct {
        int16_t before, after;
    } cases[] = {{10, -8}, {6, -4}, {1, -1}, {8, -6}, {2, -2}, {0, 0}, {-3, -3}};
    for (const auto& c : cases) {
        // Set again for each case because the bounce moves the mover up to 9080. Of the halves,
        // 7.5 goes to 8, 4.5 to 4 and 1.5 to 2, while 0.75 simply rounds to 1. A mover already
        // going up at -3 keeps its speed but is still placed flush.
        m.xpos = 8120, m.ypos = 9085;
        g.characters[1].speedy = c.before;
        meets(4, 5);
        EXPECT_EQ(g.characters[1].speedy, c.after) << c.before;
        EXPECT_EQ(m.ypos, 9080);
    }
}

TEST_F(CollisionTest, SpecialObjectsAnswerOnlyTheirOwnTest) {
    // Well inside the block's box, so the type and the action alone decide each result.
    m.xpos = 8120, m.ypos = 9120;
    const struct {
        int16_t mytype, action, touchedAfter;
        bool result;
    } cases[] = {
        {Type::kSign, 99, 0, true},     {Type::kSign, 0, 0, false},
        {Type::kExit, 8, 8, true},      {Type::kExit, 1, 0, false},
        {Type::kAirLeft, 7, 9, true},   {Type::kAirRight, 7, 10, true},
        {Type::kAirRight, 5, 0, false}, {Type::kSwitch, 40, 40, true},
        {Type::kSwitch, 7, 0, false},   {Type::kBeetle, 0, 0, false},
        {Type::kBigWand, 1, 0, false},  {Type::kSmallWand, 7, 0, false},
        {Type::kBlock, 7, 0, true},     {Type::kBlock, 40, 0, true},
    };
    for (const auto& c : cases) {
        // The same object takes on each type in turn and keeps its place and size. touched is
        // cleared so that a value from the case before cannot pass for a new one.
        t.mytype = c.mytype;
        g.touched = 0;
        EXPECT_EQ(meets(5, c.action), c.result) << c.mytype << " / " << c.action;
        // A sign reports its own object number, so that the one met can be told from others. The
        // other types that answer report a fixed value.
        const int16_t expected = c.mytype == Type::kSign && c.action == 99 ? block : c.touchedAfter;
        EXPECT_EQ(g.touched, expected) << c.mytype << " / " << c.action;
    }
}

TEST_F(CollisionTest, OneCallActsOnEveryObjectMet) {
    // Placed exactly over the first block, so both are met. The reference t is used after this
    // call, so adding an object must not move the others in memory.
    const int16_t other = g.addObject(kTrue, 7, 1, 1, 8100, 9100);
    m.xpos = 8120, m.ypos = 9120;
    g.moverIndex = 1;
    g.closeObjects[1] = block;
    g.closeObjects[2] = other;
    EXPECT_TRUE(g.checkCollision(mover, g.closeObjects, 2, 5, 6));
    // Both must be marked: a search that stopped at the first object met would leave the second
    // without its jump.
    EXPECT_TRUE(t.doJump);
    EXPECT_TRUE(g.objects[size_t(other)].doJump);
}

TEST_F(CollisionTest, ChicksPassThroughTheSheep) {
    g.moverIndex = 1;
    const LevelObject& sheep = g.objects[size_t(g.characters[0].numObject)];
    m.xpos = int16_t(sheep.xpos + 10), m.ypos = int16_t(sheep.ypos + 10);
    g.closeObjects[1] = g.characters[0].numObject;
    // Action 3 would put the mover flush against a solid object, so the unchanged x shows that the
    // sheep did not count as one.
    EXPECT_FALSE(g.checkCollision(mover, g.closeObjects, 1, 5, 3));
    EXPECT_EQ(m.xpos, sheep.xpos + 10);
}

// The sheep as the mover: eating chicks, and a small sheep caught by one.
struct SheepMeetsChickTest : ::testing::Test {
    // The sheep and the three chicks share one spot, so each touch is an overlap without placing
    // anything first.
    WorldGame w{
        levelLines({"2,\"Chicks\",0", "2,8000,9000", "3,8000,9000", "3,8000,9000", "3,8000,9000"})};
    Tumbrix& g = w.game;
    bool touchChick(int n) {
        // Here the sheep, character 0, is the mover. The n-th chick is the one object it can meet,
        // though the others lie in the same place.
        g.moverIndex = 0;
        g.closeObjects[1] = g.characters[size_t(n)].numObject;
        return g.checkCollision(g.characters[0].numObject, g.closeObjects, 1, 5, 0);
    }
};

TEST_F(SheepMeetsChickTest, ANormalSheepEatsChicks) {
    // Eating happens inside the contact test, yet the result is false: an eaten chick is no
    // obstacle to the sheep.
    EXPECT_FALSE(touchChick(1));
    EXPECT_EQ(g.chicksEaten, 1);
    EXPECT_EQ(g.counterSpeed, -10);
    EXPECT_EQ(g.effectCount, 8);
    EXPECT_FALSE(w.objectOf(1).active);
    touchChick(1);  // gone: nothing more happens
    EXPECT_EQ(g.chicksEaten, 1);
    touchChick(2);
    touchChick(3);
    EXPECT_EQ(g.chicksEaten, 3);  // more than needed are eaten too
}

TEST_F(SheepMeetsChickTest, ASmallSheepIsCaughtOnce) {
    g.characters[0].small = 1;
    touchChick(1);
    EXPECT_FALSE(w.playerObject().active);
    EXPECT_EQ(g.deathTimer, 50);
    // The chick that catches a small sheep stays in play and is not counted as eaten.
    EXPECT_TRUE(w.objectOf(1).active);
    EXPECT_EQ(g.chicksEaten, 0);
    // Changed from 50 so that a second death, which would start the count again, could be seen.
    g.deathTimer = 3;
    touchChick(2);  // a dead sheep cannot die again
    EXPECT_EQ(g.deathTimer, 3);
}

}  // namespace
}  // namespace tumbrix::testing
