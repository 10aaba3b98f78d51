// Software surfaces: the colour key, copies, fills and boxes.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tumbrix {
namespace {

constexpr uint32_t kGrey = pixelRgb(128, 128, 128);

TEST(Surface, ColourKeySkipsExactlyTheKey) {
    Surface src(4, 1);
    src.setPixel(0, 0, kGrey);
    src.setPixel(1, 0, pixelRgb(127, 128, 128));
    src.setPixel(2, 0, pixelRgb(128, 128, 129));
    src.setPixel(3, 0, pixelRgb(255, 0, 0));
    src.setColorKey(kGrey);
    Surface dst(4, 1, pixelRgb(1, 2, 3));

    dst.copyFrom(0, 0, src, src.rect(), true);
    EXPECT_EQ(dst.pixel(0, 0), pixelRgb(1, 2, 3));
    EXPECT_EQ(dst.pixel(1, 0), pixelRgb(127, 128, 128));
    EXPECT_EQ(dst.pixel(2, 0), pixelRgb(128, 128, 129));
    EXPECT_EQ(dst.pixel(3, 0), pixelRgb(255, 0, 0));

    dst.copyFrom(0, 0, src, src.rect(), false);  // without the key flag the grey is drawn
    EXPECT_EQ(dst.pixel(0, 0), kGrey);
}

TEST(Surface, CopiesPlaceTheSourceRectangleAndClipAtTheEdges) {
    Surface src(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) src.setPixel(x, y, pixelRgb(x, y, 9));
    Surface dst(4, 4);
    dst.copyFrom(2, 2, src, {1, 1, 3, 3}, false);
    EXPECT_EQ(dst.pixel(2, 2), pixelRgb(1, 1, 9));
    EXPECT_EQ(dst.pixel(3, 3), pixelRgb(2, 2, 9));
    EXPECT_EQ(dst.pixel(1, 1), 0u);

    Surface edge(2, 2);
    edge.copyFrom(-2, -2, src, src.rect(), false);  // only src (2, 2) lands, at (0, 0)
    EXPECT_EQ(edge.pixel(0, 0), pixelRgb(2, 2, 9));
    EXPECT_EQ(edge.pixel(1, 1), 0u);
    edge.copyFrom(5, 5, src, src.rect(), false);  // wholly outside: nothing, no fault
}

TEST(Surface, OpaqueCopyAndFill) {
    Surface src(2, 1, kGrey);
    src.setColorKey(kGrey);
    Surface dst(3, 2);
    dst.copyOpaque({1, 1, 3, 2}, src, {0, 0, 2, 1});
    EXPECT_EQ(dst.pixel(1, 1), kGrey);
    EXPECT_EQ(dst.pixel(2, 1), kGrey);
    dst.colorFill({0, 0, 2, 1}, pixelRgb(9, 9, 9));
    EXPECT_EQ(dst.pixel(1, 0), pixelRgb(9, 9, 9));
    EXPECT_EQ(dst.pixel(2, 0), 0u);

    // Rectangles beside, below or inside out touch nothing.
    const std::vector<uint32_t> before = dst.pixels();
    for (Rect r : {Rect{5, 0, 9, 2}, Rect{0, 4, 3, 9}, Rect{2, 0, 1, 2}, Rect{-4, -4, -1, -1}})
        dst.colorFill(r, pixelRgb(1, 1, 1));
    EXPECT_EQ(dst.pixels(), before);
}

TEST(Surface, ColourNumbersAreRedPlus256GreenPlus65536Blue) {
    EXPECT_EQ(colourNumber(0, 100, 150), 0 + 256 * 100 + 65536 * 150);
    EXPECT_EQ(pixelOf(colourNumber(10, 20, 30)), pixelRgb(10, 20, 30));
}

TEST(Surface, BoxStyles) {
    const uint32_t pen = pixelRgb(0, 100, 150), fill = pixelRgb(0, 150, 200),
                   back = pixelRgb(7, 7, 7);
    struct Case {
        int fillStyle, drawStyle;
        uint32_t edge, inside;
    } cases[] = {
        {kFillSolid, kDrawInside, pen, fill},
        {kFillTransparent, kDrawInside, pen, back},
        {kFillSolid, kDrawNone, fill, fill},
    };
    for (const Case& c : cases) {
        Surface s(10, 10, back);
        s.setForeColor(colourNumber(0, 100, 150));
        s.setFillColor(colourNumber(0, 150, 200));
        s.setFillStyle(c.fillStyle);
        s.setDrawStyle(c.drawStyle);
        s.drawBox(2, 3, 7, 9);  // pixels 2..6 x 3..8
        EXPECT_EQ(s.pixel(2, 3), c.edge);
        EXPECT_EQ(s.pixel(6, 8), c.edge);
        EXPECT_EQ(s.pixel(4, 5), c.inside);
        EXPECT_EQ(s.pixel(7, 5), back);  // right and bottom are exclusive
        EXPECT_EQ(s.pixel(4, 9), back);
        EXPECT_EQ(s.pixel(1, 5), back);
    }
}

// Keyed copies go by the source's opaque runs; whatever the clipping, they
// must land exactly what a pixel-by-pixel keyed copy lands.
TEST(Surface, KeyedCopiesMatchAPixelByPixelCopy) {
    Surface src(37, 9);
    uint32_t n = 12345;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 37; ++x) {
            n = n * 1103515245u + 12345u;
            // Runs of key and colour of all lengths, the key with its top byte set too.
            const bool key = (n >> 20) % 3 == 0 || x == 0 || y == 8;
            src.setPixel(x, y, key ? (kGrey | ((n >> 8) & 0xFF000000u)) : (n >> 8) & 0xFFFFFFu);
        }
    src.setColorKey(kGrey);
    const struct {
        int x, y;
        Rect from;
    } cases[] = {{0, 0, {0, 0, 37, 9}},   {5, 3, {0, 0, 37, 9}},   {-7, -2, {0, 0, 37, 9}},
                 {30, 10, {3, 1, 30, 8}}, {-1, 0, {10, 2, 11, 3}}, {12, -4, {-5, -5, 50, 50}}};
    for (const auto& c : cases) {
        Surface dst(40, 15, pixelRgb(1, 2, 3));
        Surface expected = dst;
        for (int y = c.from.top; y < c.from.bottom; ++y)
            for (int x = c.from.left; x < c.from.right; ++x) {
                const int tx = c.x + x - c.from.left, ty = c.y + y - c.from.top;
                if (x < 0 || y < 0 || x >= 37 || y >= 9 || tx < 0 || ty < 0 || tx >= 40 || ty >= 15)
                    continue;
                if ((src.pixel(x, y) & 0xFFFFFFu) != kGrey)
                    expected.setPixel(tx, ty, src.pixel(x, y));
            }
        dst.copyFrom(c.x, c.y, src, c.from, true);
        EXPECT_EQ(dst.pixels(), expected.pixels()) << c.x << "," << c.y;
    }
}

// A picture drawn on after a keyed copy, or given another key, copies what
// it holds now.
TEST(Surface, KeyedCopiesFollowChangesToThePicture) {
    Surface src(3, 1, kGrey);
    src.setColorKey(kGrey);
    Surface dst(3, 1);
    dst.copyFrom(0, 0, src, src.rect(), true);
    EXPECT_EQ(dst.pixels(), (std::vector<uint32_t>{0, 0, 0}));
    src.setPixel(1, 0, pixelRgb(9, 9, 9));
    dst.copyFrom(0, 0, src, src.rect(), true);
    EXPECT_EQ(dst.pixels(), (std::vector<uint32_t>{0, pixelRgb(9, 9, 9), 0}));
    src.colorFill({2, 0, 3, 1}, pixelRgb(7, 7, 7));
    src.setColorKey(pixelRgb(9, 9, 9));
    dst.copyFrom(0, 0, src, src.rect(), true);
    EXPECT_EQ(dst.pixels(), (std::vector<uint32_t>{kGrey, pixelRgb(9, 9, 9), pixelRgb(7, 7, 7)}));
}

// A backdrop copied frame after frame is copied by its runs of one colour
// from the second copy on: every copy, cut anywhere across the runs, must
// still equal the pixels, and a change to the picture must show at once.
TEST(Surface, RepeatedPlainCopiesMatchThePicture) {
    Surface src(70, 6);
    uint32_t n = 99;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 70;) {
            n = n * 1103515245u + 12345u;
            const int len = 1 + int((n >> 16) % 20);  // runs shorter and longer than a fill
            for (int k = 0; k < len && x < 70; ++k, ++x) src.setPixel(x, y, (n >> 4) & 0xFFFFFFu);
        }
    const struct {
        int x, y;
        Rect from;
    } cases[] = {{0, 0, {0, 0, 70, 6}},
                 {-9, 1, {3, 0, 67, 6}},
                 {4, -2, {13, 1, 14, 5}},
                 {1, 0, {8, 2, 61, 3}},
                 {50, 0, {0, 0, 70, 6}}};
    auto expected = [&](const Surface& dst0, int x0, int y0, const Rect& from) {
        Surface e = dst0;
        for (int y = from.top; y < from.bottom; ++y)
            for (int x = from.left; x < from.right; ++x) {
                const int tx = x0 + x - from.left, ty = y0 + y - from.top;
                if (tx >= 0 && ty >= 0 && tx < e.width() && ty < e.height())
                    e.setPixel(tx, ty, src.pixel(x, y));
            }
        return e.pixels();
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            Surface dst(64, 8, pixelRgb(1, 2, 3));
            const auto want = expected(dst, c.x, c.y, c.from);
            dst.copyFrom(c.x, c.y, src, c.from, false);
            EXPECT_EQ(dst.pixels(), want) << round << ": " << c.x << "," << c.from.left;
        }
        src.setPixel(20 + round, 2, pixelRgb(250, 0, 250));
    }
}

// Fills take a memset path for colours with four equal bytes; both paths
// fill exactly the rectangle.
TEST(Surface, FillsOfEveryKindOfColourStayInTheRectangle) {
    for (uint32_t colour : {0u, 0x00FFFFFFu, 0x01010101u, pixelRgb(1, 2, 3), 0xFF000000u}) {
        Surface s(9, 3, 0xABCDEFu);
        s.colorFill({1, 1, 8, 2}, colour);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(s.pixel(x, y), y == 1 && x >= 1 && x < 8 ? colour : 0xABCDEFu)
                    << std::hex << colour << " at " << x << "," << y;
    }
}

// A surface that keeps only an area's pixels ends up, inside that area, just
// as a whole one does after the same drawing, however far the drawing
// reaches outside; a copy out of it takes only what exists.
TEST(Surface, OnlyTheAreaHoldsPixelsAndDrawingIsCutThere) {
    const Rect area{6, 5, 17, 13};
    Surface whole(24, 18), part(24, 18, area);
    Surface sprite(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            sprite.setPixel(x, y, (x + y) % 3 ? pixelRgb(x * 20, y * 30, 7) : kGrey);
    sprite.setColorKey(kGrey);
    for (Surface* s : {&whole, &part}) {
        s->colorFill(s->rect(), pixelRgb(1, 2, 3));
        for (const auto& [x, y] : {std::pair{2, 1}, {12, 9}, {-3, 8}, {15, 2}, {9, 6}}) {
            s->copyFrom(x, y, sprite, sprite.rect(), true);
            s->copyFrom(x + 1, y - 2, sprite, {1, 1, 8, 6}, false);
        }
        s->setFillColor(colourNumber(200, 0, 0));
        s->setForeColor(colourNumber(0, 200, 0));
        s->drawBox(3, 3, 10, 16);
        s->blendPixel(6, 5, pixelRgb(255, 255, 255), 128);
        s->blendPixel(5, 5, pixelRgb(255, 255, 255), 128);  // outside: nothing
    }
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;

    Surface out(24, 18, pixelRgb(9, 9, 9));
    out.copyFrom(0, 0, part, part.rect(), false);
    EXPECT_EQ(out.pixel(5, 5), pixelRgb(9, 9, 9));
    EXPECT_EQ(out.pixel(6, 5), part.pixel(6, 5));
    EXPECT_EQ(out.pixel(16, 12), part.pixel(16, 12));
    EXPECT_EQ(out.pixel(17, 12), pixelRgb(9, 9, 9));
}

// Borrowed pixels are the memory's own; back on its own pixels the surface
// finds them as it left them.
TEST(Surface, BorrowedPixelsLiveInTheLendersMemory) {
    std::vector<uint32_t> memory(10 * 4, 0);
    Surface s(8, 8, Rect{2, 2, 6, 5});
    s.setPixel(2, 2, pixelRgb(5, 5, 5));
    s.borrowPixels(memory.data() + 1, 10);
    s.colorFill(s.rect(), pixelRgb(7, 7, 7));
    EXPECT_EQ(memory[0], 0u);
    EXPECT_EQ(memory[1], pixelRgb(7, 7, 7));
    EXPECT_EQ(memory[2 * 10 + 4], pixelRgb(7, 7, 7));
    EXPECT_EQ(memory[2 * 10 + 5], 0u);
    EXPECT_EQ(memory[3 * 10 + 1], 0u);
    s.useOwnPixels();
    EXPECT_EQ(s.pixel(2, 2), pixelRgb(5, 5, 5));
}

}  // namespace
}  // namespace tumbrix
