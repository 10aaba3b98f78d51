// The near-object list and the volume by distance from the sheep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

struct ProximityTest : ::testing::Test {
    WorldGame w{levelLines({"1,\"Near\",0", "2,8000,9000"})};
    Tumbrix& g = w.game;
    int16_t me = g.characters[0].numObject;
    bool listed(int16_t n) {
        g.getCloseObjects(me, g.closeObjects, g.closeCount);
        return std::count(g.closeObjects.begin() + 1, g.closeObjects.begin() + 1 + g.closeCount,
                          n) > 0;
    }
};

TEST_F(ProximityTest, WindowIsStrictBetweenCorners) {
    const struct {
        int dx, dy;
        bool near;
    } cases[] = {{99, 0, true},    {100, 0, false},  {-99, 0, true},
                 {-100, 0, false}, {0, 199, true},   {0, 200, false},
                 {0, -199, true},  {0, -200, false}, {99, 199, true}};
    for (const auto& c : cases) {
        const int16_t n = g.addObject(kTrue, 7, 1, 1, int16_t(8000 + c.dx), int16_t(9000 + c.dy));
        EXPECT_EQ(listed(n), c.near) << c.dx << "," << c.dy;
        g.objects[size_t(n)].active = kFalse;
    }
}

TEST_F(ProximityTest, InactiveObjectsAndTheMoverAreLeftOut) {
    const int16_t a = g.addObject(kTrue, 7, 1, 1, 8000, 9000);
    const int16_t b = g.addObject(kFalse, 7, 1, 1, 8000, 9000);
    const int16_t c = g.addObject(kTrue, 7, 1, 1, 8010, 9000);
    g.getCloseObjects(me, g.closeObjects, g.closeCount);
    ASSERT_EQ(g.closeCount, 2);
    EXPECT_EQ(g.closeObjects[1], a);  // in object order
    EXPECT_EQ(g.closeObjects[2], c);
    EXPECT_FALSE(listed(b));
    EXPECT_FALSE(listed(me));
}

TEST_F(ProximityTest, VolumeByTheLargerDistanceBetweenCentres) {
    EXPECT_EQ(g.getVolumeFromMe(me), 0);
    const int16_t chick = g.addObject(kTrue, 11, 1, 3, 8000, 9000);
    EXPECT_EQ(g.getVolumeFromMe(chick), -120);  // centres 30 apart on both axes
    const int16_t a = g.addObject(kTrue, 11, 1, 3, 9000, 9000);
    const int16_t b = g.addObject(kTrue, 11, 1, 3, 9100, 9000);
    g.characters[0].numObject = a;  // measured from a 20 x 20 "player"
    EXPECT_EQ(g.getVolumeFromMe(b), -400);
    g.objects[size_t(b)].xpos = 12000;
    EXPECT_EQ(g.getVolumeFromMe(b), -10000);
}

}  // namespace
}  // namespace tumbrix::testing

namespace tumbrix::testing {
namespace {

// The filed lookup the character pass uses must give exactly the plain
// scan's lists: run each level both ways with the same keys and compare the
// whole world after every frame.
TEST(ProximityIndex, TheWorldRunsTheSameAsWithThePlainScan) {
    const std::string hatchOnTheWay =
        withLines(fixtureText("chicks.txt"), {"5,8400,9966", "5,8420,9800"});
    // Chicks bunched on both sides of a cell border and dropped across one,
    // so characters change cells during the pass and meet each other there.
    const std::string crowd = withLines(
        fixtureText("chicks.txt"),
        {"3,8120,9990", "3,8126,9965", "3,8131,9940", "3,8135,9800", "3,8140,9990", "3,8144,9770",
         "7,8150,9990", "3,8128,9700", "5,8110,9966", "3,8232,9990", "3,8226,9990", "3,8240,9600"});
    bool hatched = false;  // objects appended during a pass were looked at too
    for (const std::string& text :
         {crowd, hatchOnTheWay, fixtureText("egg.txt"), fixtureText("spring.txt"),
          fixtureText("switch.txt"), fixtureText("wands.txt"), fixtureText("air.txt"),
          fixtureText("chick_dead_end.txt")}) {
        WorldGame indexed(text, 5), scanned(text, 5);
        const int startCount = indexed.game.objectCount;
        scanned.game.useProximityIndex = false;
        for (int frame = 1; frame <= 400; ++frame) {
            std::vector<int> keys;
            if (frame < 250)
                keys.push_back(key::kRight);
            else
                keys.push_back(key::kLeft);
            if (frame % 30 == 0) keys.push_back(key::kUp);
            indexed.step(1, keys);
            scanned.step(1, keys);
            const Tumbrix &a = indexed.game, &b = scanned.game;
            ASSERT_EQ(a.objectCount, b.objectCount) << frame;
            ASSERT_EQ(a.characterCount, b.characterCount) << frame;
            ASSERT_EQ(a.effectCount, b.effectCount) << frame;
            ASSERT_EQ(std::memcmp(a.objects.data(), b.objects.data(),
                                  sizeof(LevelObject) * size_t(a.objectCount + 1)),
                      0)
                << frame;
            ASSERT_EQ(std::memcmp(a.characters.data(), b.characters.data(),
                                  sizeof(Character) * size_t(a.characterCount + 1)),
                      0)
                << frame;
        }
        hatched |= indexed.game.objectCount > startCount;
    }
    EXPECT_TRUE(hatched);
}

}  // namespace
}  // namespace tumbrix::testing

namespace tumbrix::testing {
namespace {

// A character that moves far in its turn (a wand gliding home, a fast fall)
// must be found where it arrived by the characters after it, and no longer
// where it was; everything else stays where it was filed.
TEST(ProximityIndex, ACharacterIsFoundWhereItsTurnLeftIt) {
    WorldGame w{levelLines({"1,\"Far mover\",0", "2,8000,9000"})};
    Tumbrix& g = w.game;
    const int16_t mover = g.addObject(kTrue, 11, 1, 3, 2000, 2000);
    const int16_t watcher = g.addObject(kTrue, 11, 1, 3, 5000, 5000);
    const int16_t block = g.addObject(kTrue, 7, 1, 1, 5050, 5100);
    Character c{};
    c.numObject = mover;
    g.fileObjects();
    const struct {
        int x, y;
        std::vector<int16_t> near;
    } steps[] = {{5020, 5030, {mover, block}}, {5020, 5310, {block}}, {2000, 2000, {block}}};
    for (const auto& s : steps) {
        g.objects[size_t(mover)].xpos = int16_t(s.x);
        g.objects[size_t(mover)].ypos = int16_t(s.y);
        g.refileMover(c);
        g.getCloseObjects(watcher, g.closeObjects, g.closeCount);
        const std::vector<int16_t> found(g.closeObjects.begin() + 1,
                                         g.closeObjects.begin() + 1 + g.closeCount);
        EXPECT_EQ(found, s.near) << s.x << "," << s.y;
    }
    g.forgetFiledObjects();
}

// A pass keeps the last one's filing for whatever has not moved: an object
// moved between two passes (the sheep, or a level put in place of another
// with as many objects) must be found where it is now, and only there.
TEST(ProximityIndex, AnObjectMovedBetweenPassesIsFoundWhereItIsNow) {
    WorldGame w{levelLines({"1,\"Moved between passes\",0", "2,8000,9000"})};
    Tumbrix& g = w.game;
    const int16_t watcher = g.addObject(kTrue, 11, 1, 3, 5000, 5000);
    const int16_t block = g.addObject(kTrue, 7, 1, 1, 2000, 2000);
    const struct {
        int x, y;
        std::vector<int16_t> near;
    } passes[] = {{2000, 2000, {}}, {5050, 5100, {block}}, {5020, 4810, {block}}, {5050, 5200, {}}};
    for (const auto& s : passes) {
        g.objects[size_t(block)].xpos = int16_t(s.x);
        g.objects[size_t(block)].ypos = int16_t(s.y);
        g.fileObjects();
        g.getCloseObjects(watcher, g.closeObjects, g.closeCount);
        const std::vector<int16_t> found(g.closeObjects.begin() + 1,
                                         g.closeObjects.begin() + 1 + g.closeCount);
        EXPECT_EQ(found, s.near) << s.x << "," << s.y;
        g.forgetFiledObjects();
    }
}

}  // namespace
}  // namespace tumbrix::testing
