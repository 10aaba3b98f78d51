// The near-object list and the volume by distance from the sheep.
#include <gtest/gtest.h>

#include <algorithm>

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
