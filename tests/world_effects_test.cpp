// Visual effects: the guards, the lifetimes by kind and a packed table.
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

// Every test starts from a newly loaded flat level. The reference g points into w, so w has to
// stay declared before it, and x() and y() follow the current scroll so that positions stay inside
// the view.
struct EffectsTest : ::testing::Test {
    WorldGame w{fixtureText("flat.txt")};
    Tumbrix& g = w.game;
    // A point in the middle of the view.
    int16_t x() const { return int16_t(g.scrollx + 400); }
    int16_t y() const { return int16_t(g.scrolly + 300); }
};

TEST_F(EffectsTest, RoomIsKeptForTheLargestBurst) {
    // The limit is tested against the count before a burst: 951 refuses even types that add a
    // single effect, while 950 still takes all eight of type 1 and ends at 958.
    g.effectCount = 951;
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) g.addEffect(x(), y(), int16_t(type));
    EXPECT_EQ(g.effectCount, 951);
    g.effectCount = 950;
    g.addEffect(x(), y(), 1);
    EXPECT_EQ(g.effectCount, 958);
}

TEST_F(EffectsTest, EachTypeMakesItsCountOfEffects) {
    const struct {
        int16_t type;
        int made;
        int16_t kind, pic;
    } cases[] = {{1, 8, 1, 17},   {7, 8, 1, 70},   {2, 2, 2, 22},    {3, 1, 3, 31},
                 {4, 1, 4, 33},   {5, 1, 4, 33},   {6, 1, 5, 45},    {8, 1, 6, 85},
                 {10, 6, 10, 97}, {11, 1, 11, 98}, {12, 1, 12, 112}, {9, 0, 0, 0}};
    for (const auto& c : cases) {
        g.effectCount = 0;
        g.addEffect(x(), y(), c.type);
        ASSERT_EQ(g.effectCount, c.made) << "type " << c.type;
        // Type 9 makes nothing, so slot 1 may still hold the previous case's effect.
        if (c.made == 0) continue;
        EXPECT_EQ(g.effects[1].kind, c.kind) << "type " << c.type;
        EXPECT_EQ(g.effects[1].pic, c.pic) << "type " << c.type;
        EXPECT_TRUE(g.effects[1].active);
    }
}

TEST_F(EffectsTest, GuardsByType) {
    const int16_t left = g.scrollx, top = g.scrolly;
    // Offsets count from the view's top left corner. Type 1 is accepted on the edges themselves, 0
    // to 800 across, type 10 up to 40 beyond them, and type 2 even far outside.
    const struct {
        int16_t type;
        int dx, dy;
        bool made;
    } cases[] = {
        {1, 0, 0, true},     {1, 800, 600, true},  {1, -1, 0, false},
        {1, 0, 601, false},  {10, -40, -40, true}, {10, 840, 640, true},
        {10, -41, 0, false}, {11, 0, 641, false},  {2, -5000, 3000, true},
    };
    for (const auto& c : cases) {
        g.effectCount = 0;
        g.addEffect(int16_t(left + c.dx), int16_t(top + c.dy), c.type);
        EXPECT_EQ(g.effectCount > 0, c.made) << "type " << c.type << " at " << c.dx << "," << c.dy;
    }
}

TEST_F(EffectsTest, ReverseModeSwapsFeathersAndWool) {
    g.reverseMode = kTrue;
    g.addEffect(x(), y(), 1);
    EXPECT_EQ(g.effects[1].pic, 70);
    // Resetting the count makes the second burst start at slot 1 again.
    g.effectCount = 0;
    g.addEffect(x(), y(), 7);
    EXPECT_EQ(g.effects[1].pic, 17);
}

// The call of moveEffects that removes an effect of a kind and start age.
TEST_F(EffectsTest, LifetimeByKindAndAge) {
    // Start age plus calls is constant for a kind: 40 + 11 and 0 + 51 both give 51 for kind 1, and
    // kind 12 gives 150.
    const struct {
        int16_t kind, age;
        int removedBy;
    } cases[] = {{1, 40, 11}, {1, 0, 51},  {2, 1, 50},  {4, 1, 10},   {5, 0, 41},
                 {6, 0, 21},  {10, 0, 21}, {11, 1, 19}, {12, 99, 51}, {12, 0, 150}};
    for (const auto& c : cases) {
        g.effectCount = 1;
        g.effects[1] = Effect{c.kind, c.age, 45, x(), y(), kTrue, 0, -1, 1};
        int calls = 0;
        // The cap turns an effect that never retires into a failed comparison instead of an
        // endless loop.
        while (g.effectCount == 1 && calls < 1000) {
            g.moveEffects();
            ++calls;
        }
        EXPECT_EQ(calls, c.removedBy) << "kind " << c.kind << " age " << c.age;
    }
}

TEST_F(EffectsTest, RemovalKeepsTheOthersInOrder) {
    g.effectCount = 5;
    // The xpos doubles as a name tag, showing which effects moved down into slots 1 to 3.
    for (int i = 1; i <= 5; ++i)
        g.effects[size_t(i)] = Effect{12, 0, 112, int16_t(i), 0, kTrue, 0, 0, 0};
    g.effects[2].age = 149;  // retired by this call
    g.effects[4].age = 149;
    g.moveEffects();
    ASSERT_EQ(g.effectCount, 3);
    EXPECT_EQ(g.effects[1].xpos, 1);
    EXPECT_EQ(g.effects[2].xpos, 3);
    EXPECT_EQ(g.effects[3].xpos, 5);
}

TEST_F(EffectsTest, FeathersFallAndSwayWithinBounds) {
    g.addEffect(x(), y(), 1);
    for (int frame = 0; frame < 50; ++frame) {
        g.moveEffects();
        for (int i = 1; i <= g.effectCount; ++i) {
            // Only falling speed is capped here; sideways speed is bounded both ways.
            EXPECT_LE(g.effects[size_t(i)].speedy, 1);
            EXPECT_LE(std::abs(g.effects[size_t(i)].speedx), 5);
        }
    }
}

}  // namespace
}  // namespace tumbrix::testing
