// Start-up: resources by any case, the loading screen and its text, and
// how start-up failures end the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/resources.h"
#include "test_game.h"

namespace tumbrix {
namespace {

TEST(Resources, FoundByAnyCase) {
    for (auto [type, name] : {std::pair{"BITMAP", "PIC1"},
                              {"bitmap", "pic131"},
                              {"Bitmap", "Level0"},
                              {"WAVE", "burp2_x"},
                              {"wave", "CAOZA003"},
                              {"LEVEL", "level99"},
                              {"ICON", "sheep"},
                              {"level", "LEVEL50"}}) {
        EXPECT_FALSE(findResource(type, name).empty()) << type << "/" << name;
    }
    EXPECT_TRUE(findResource("BITMAP", "PIC132").empty());
    EXPECT_TRUE(findResource("BITMAP", "PIC1X").empty());
    EXPECT_TRUE(findResource("WAVE", "PIC1").empty());
    EXPECT_TRUE(findResource("BITMAP", "PIC").empty());
}

TEST(Resources, PictureSizesComeFromTheTable) {
    EXPECT_EQ(Tumbrix::pictureDesc("pic1").width, 80);
    EXPECT_EQ(Tumbrix::pictureDesc("pic22").width, 28);
    EXPECT_EQ(Tumbrix::pictureDesc("pic24").height, 200);
    EXPECT_EQ(Tumbrix::pictureDesc("pic112").height, 1);
    EXPECT_EQ(Tumbrix::pictureDesc("level").width, 150);
    EXPECT_THROW(Tumbrix::pictureDesc("pic0"), std::runtime_error);
    EXPECT_THROW(Tumbrix::pictureDesc("pic07"), std::runtime_error);
    EXPECT_THROW(Tumbrix::pictureDesc("back2"), std::runtime_error);
}

// The box around every pixel brighter than black.
Rect inkBox(const Surface& s) {
    Rect r{s.width(), s.height(), 0, 0};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != 0) {
                r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

TEST(StartUp, ShowsLoadingInWhiteAt20By550OnBlack) {
    TestGame t;
    Tumbrix& g = t.started();
    const Surface& first = t.platform.screen();  // nothing else was shown yet
    EXPECT_EQ(t.platform.presentedCount(), 1);
    const Rect ink = inkBox(first);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.left, 23);
    EXPECT_GE(ink.top, 550);
    EXPECT_LE(ink.top, 556);
    EXPECT_NEAR(ink.height(), 24, 4);  // "Loading..." at size 15: cap to descender
    uint32_t brightest = 0;
    for (uint32_t p : first.pixels()) brightest = std::max(brightest, p);
    EXPECT_EQ(brightest, pixelRgb(255, 255, 255));
    EXPECT_DOUBLE_EQ(g.dpiFactor, 1.25);
    EXPECT_EQ(g.textFont, 18);
}

TEST(Text, SizeNIsAboutFiveThirdsNPixelsHigh) {
    TestGame t;
    Tumbrix& g = t.started();
    for (int n : {6, 7, 8, 15, 20}) {
        Surface s(400, 100);
        g.setTextSize(s, n);
        s.setForeColor(colourNumber(255, 255, 255));
        g.drawText(s, 10, 20, "Hg");
        const Rect ink = inkBox(s);
        const double em = n * 5.0 / 3.0;
        // Cap height to descender of a sans face spans about 0.93 em.
        EXPECT_NEAR(ink.height(), 0.93 * em, 0.15 * em + 1) << n;
        EXPECT_GE(ink.top, 20);
        EXPECT_LE(ink.top - 20, 0.3 * em + 1) << "the text's top-left is the point given";
        EXPECT_LE(ink.left - 10, 2);
        EXPECT_EQ(s.pixel(0, 0), 0u) << "glyphs only: no background box";
    }
}

// Text drawn across the edge of a surface that keeps only an area's pixels
// comes out inside it exactly as on a whole surface: its solid strokes are
// cut at the edge like its blended ones.
TEST(Text, IsCutAtTheEdgeOfTheAreaLikeAnyDrawing) {
    TestGame t;
    Tumbrix& g = t.started();
    const Rect area{37, 23, 161, 51};
    Surface whole(200, 80, pixelRgb(20, 40, 60)), part(200, 80, area);
    part.colorFill(part.rect(), pixelRgb(20, 40, 60));
    for (Surface* s : {&whole, &part}) {
        g.setTextSize(*s, 20);
        s->setForeColor(colourNumber(255, 255, 255));
        for (int x : {-20, 30, 120}) g.drawText(*s, x, 10, "IWM");
    }
    int solid = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
            solid += whole.pixel(x, y) == 0xFFFFFFu;
        }
    EXPECT_GT(solid, 50);
}

}  // namespace
}  // namespace tumbrix
