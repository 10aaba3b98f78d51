// Fitting the frame to larger and smaller windows in each scale mode.
#include "platform/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/command_line.h"

namespace tumbrix {
namespace {

constexpr uint32_t kBorder = 0xABCDEFu;

struct Target {
    int w, h;
    std::vector<uint32_t> pixels;
    Target(int width, int height)
        : w(width), h(height), pixels(size_t(width) * size_t(height), kBorder) {}
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }
};

Target scaled(ScaleMode mode, const std::vector<uint32_t>& frame, int w, int h) {
    Target t(w, h);
    Scaler s;
    s.scale(mode, frame.data(), 800, t.pixels.data(), w, w, h);
    return t;
}

// Each frame pixel different: red and green its position, blue a checker.
std::vector<uint32_t> numberedFrame() {
    std::vector<uint32_t> f(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            f[size_t(y) * 800 + size_t(x)] = pixelRgb(x & 0xFF, y & 0xFF, (x + y) % 2 ? 255 : 0);
    return f;
}

TEST(Scaler, FitsTheFrameByMode) {
    const struct {
        ScaleMode mode;
        int w, h;
        Rect fit;
    } cases[] = {
        {ScaleMode::Sharp, 800, 600, {0, 0, 800, 600}},
        {ScaleMode::Sharp, 1280, 720, {160, 0, 1120, 720}},
        {ScaleMode::Stretch, 1920, 1080, {240, 0, 1680, 1080}},
        {ScaleMode::Sharp, 1000, 1000, {0, 125, 1000, 875}},
        {ScaleMode::Integer, 1280, 720, {240, 60, 1040, 660}},
        {ScaleMode::Integer, 1920, 1080, {560, 240, 1360, 840}},
        {ScaleMode::Integer, 2560, 1440, {480, 120, 2080, 1320}},
        {ScaleMode::Integer, 640, 480, {0, 0, 640, 480}},  // too small: the nearest fit
        {ScaleMode::Sharp, 400, 600, {0, 150, 400, 450}},
    };
    for (const auto& c : cases) {
        const Rect r = fitFrame(c.mode, c.w, c.h);
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.fit.left, c.fit.top, c.fit.right, c.fit.bottom}))
            << c.w << "x" << c.h;
    }
}

// Whole factors repeat every pixel in a k x k block, in every mode, and
// nothing outside the picture's rectangle is written.
TEST(Scaler, WholeFactorsRepeatPixelsAndLeaveTheBordersAlone) {
    const std::vector<uint32_t> frame = numberedFrame();
    for (ScaleMode mode : {ScaleMode::Sharp, ScaleMode::Integer, ScaleMode::Stretch}) {
        const Target t = scaled(mode, frame, 1600, 1300);
        const Rect fit = fitFrame(mode, 1600, 1300);
        ASSERT_EQ(fit.width(), 1600);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x) {
                const bool in = x >= fit.left && x < fit.right && y >= fit.top && y < fit.bottom;
                const uint32_t want =
                    in ? frame[size_t((y - fit.top) / 2) * 800 + size_t((x - fit.left) / 2)]
                       : kBorder;
                ASSERT_EQ(t.at(x, y), want) << x << "," << y;
            }
    }
}

// At 1.2 x the nearest fit makes some pixels one column wide and others two;
// the sharp fit gives every pixel the same 1.2 columns of light, and only
// the seams are mixed: the columns in between are the frame's own colours.
TEST(Scaler, SharpPixelsAreEvenAndOnlyTheirSeamsMixed) {
    const int w = 960, h = 720;
    for (int column = 0; column < 12; ++column) {
        std::vector<uint32_t> frame(800 * 600, 0);
        for (int y = 0; y < 600; ++y) frame[size_t(y) * 800 + size_t(column)] = 0xFFFFFFu;
        auto light = [&](ScaleMode mode) {
            const Target t = scaled(mode, frame, w, h);
            int sum = 0, pure = 0;
            for (int x = 0; x < w; ++x) {
                sum += int(t.at(x, 100) & 0xFF);
                pure += t.at(x, 100) == 0xFFFFFFu;
            }
            return std::pair{sum, pure};
        };
        const auto [sharp, sharpPure] = light(ScaleMode::Sharp);
        EXPECT_NEAR(sharp, 1.2 * 255, 2) << column;
        EXPECT_LE(sharpPure, 1) << column;
        const int nearest = light(ScaleMode::Stretch).first;
        EXPECT_TRUE(nearest == 255 || nearest == 510) << column;
    }
    // The same down the picture: a white row lights 1.2 rows of every column.
    for (int row = 0; row < 12; ++row) {
        std::vector<uint32_t> frame(800 * 600, 0);
        for (int x = 0; x < 800; ++x) frame[size_t(row) * 800 + size_t(x)] = 0xFFFFFFu;
        const Target t = scaled(ScaleMode::Sharp, frame, w, h);
        for (int x : {0, 77, 959}) {
            int sum = 0;
            for (int y = 0; y < h; ++y) sum += int(t.at(x, y) & 0xFF);
            EXPECT_NEAR(sum, 1.2 * 255, 2) << row << " at column " << x;
        }
    }
    const std::vector<uint32_t> frame = numberedFrame();
    const Target t = scaled(ScaleMode::Sharp, std::vector<uint32_t>(800 * 600, 0x123456u), w, h);
    for (uint32_t p : t.pixels) ASSERT_EQ(p, 0x123456u);  // a flat colour stays exact
    const Target n = scaled(ScaleMode::Sharp, frame, 1280, 720);
    EXPECT_EQ(n.at(160, 0), frame[0]);
    EXPECT_EQ(n.at(1119, 719), frame[599 * 800 + 799]);
}

// Every window pixel of the sharp fit is the light of the frame area it
// covers, whatever the size: worked out here from the areas themselves, it
// agrees to within the rounding of shares to 1/256, up to the last column
// and row (where the fast path hands over to the careful one).
TEST(Scaler, SharpPixelsAreTheLightOfTheAreaTheyCover) {
    std::vector<uint32_t> frame(800 * 600);
    uint32_t seed = 7;
    for (uint32_t& p : frame) p = (seed = seed * 1664525u + 1013904223u) >> 8;
    // The share of frame pixel i in target pixel u, for a fit of n pixels.
    auto cover = [](int u, int i, int frameSize, int n) {
        const double a = double(u) * frameSize / n, b = double(u + 1) * frameSize / n;
        return std::max(0.0, std::min(b, i + 1.0) - std::max(a, double(i))) * n / frameSize;
    };
    for (auto [w, h] :
         {std::pair{1920, 1080}, {1366, 768}, {1280, 1024}, {2560, 1440}, {801, 601}}) {
        const Target t = scaled(ScaleMode::Sharp, frame, w, h);
        const Rect fit = fitFrame(ScaleMode::Sharp, w, h);
        int worst = 0;
        for (int v = 0; v < fit.height(); ++v) {
            if (v % 7 != 0 && v < fit.height() - 3) continue;  // every column, rows enough
            for (int u = 0; u < fit.width(); ++u) {
                const int i0 = int(int64_t(u) * 800 / fit.width());
                const int j0 = int(int64_t(v) * 600 / fit.height());
                for (int shift : {0, 8, 16}) {
                    double light = 0;
                    for (int j = j0; j <= std::min(j0 + 1, 599); ++j)
                        for (int i = i0; i <= std::min(i0 + 1, 799); ++i)
                            light += cover(u, i, 800, fit.width()) *
                                     cover(v, j, 600, fit.height()) *
                                     double(frame[size_t(j) * 800 + size_t(i)] >> shift & 255);
                    const int got = int(t.at(fit.left + u, fit.top + v) >> shift & 255);
                    worst = std::max(worst, std::abs(got - int(light + 0.5)));
                }
            }
        }
        EXPECT_LE(worst, 3) << w << "x" << h;
    }
}

// A target kept from the last frame is written again only where the frame
// changed: the result equals a fresh fit of the new frame, and every target
// row that differs from the old picture lies in the band reported.
TEST(Scaler, KeptTargetRewritesOnlyTheRowsOfChangedFrameRows) {
    const std::vector<uint32_t> before = numberedFrame();
    const struct {
        ScaleMode mode;
        int w, h;
    } fits[] = {{ScaleMode::Sharp, 1920, 1080},
                {ScaleMode::Sharp, 1366, 768},
                {ScaleMode::Integer, 1600, 1200},
                {ScaleMode::Stretch, 1280, 720}};
    // Frame rows changed (one pixel each, at a column that moves).
    const std::vector<std::vector<int>> changes = {{}, {0}, {599}, {1, 2}, {300}, {5, 411, 598}};
    for (const auto& f : fits) {
        for (const auto& rows : changes) {
            std::vector<uint32_t> after = before;
            for (int y : rows) after[size_t(y) * 800 + size_t((y * 37) % 800)] ^= 0x80808u;
            Target t(f.w, f.h);
            Scaler s;
            s.scale(f.mode, before.data(), 800, t.pixels.data(), f.w, f.w, f.h);
            const Target old = t;
            const Band band =
                s.scale(f.mode, after.data(), 800, t.pixels.data(), f.w, f.w, f.h, true);
            const Target fresh = scaled(f.mode, after, f.w, f.h);
            ASSERT_EQ(t.pixels, fresh.pixels) << f.w << "x" << f.h << ", " << rows.size();
            const int top = fitFrame(f.mode, f.w, f.h).top;
            for (int y = 0; y < f.h; ++y) {
                const bool differs =
                    !std::equal(t.pixels.begin() + y * f.w, t.pixels.begin() + (y + 1) * f.w,
                                old.pixels.begin() + y * f.w);
                if (!differs) continue;
                ASSERT_TRUE(y - top >= band.top && y - top < band.bottom)
                    << f.w << "x" << f.h << " row " << y;
            }
            EXPECT_EQ(rows.empty(), band.top == band.bottom) << f.w << "x" << f.h;
        }
    }
    // Without the promise, every row is written, even when nothing changed.
    Target t(1920, 1080);
    Scaler s;
    s.scale(ScaleMode::Sharp, before.data(), 800, t.pixels.data(), 1920, 1920, 1080);
    std::fill(t.pixels.begin(), t.pixels.end(), kBorder);
    const Band band =
        s.scale(ScaleMode::Sharp, before.data(), 800, t.pixels.data(), 1920, 1920, 1080);
    EXPECT_EQ(band.bottom - band.top, 1080);
    EXPECT_EQ(t.pixels, scaled(ScaleMode::Sharp, before, 1920, 1080).pixels);
}

// A picture that moves all over (a level scrolling) is not compared for a
// while, then is again: through moving, partly moving and still frames the
// kept target always equals a fresh fit, and a still picture is soon no
// longer written at all.
TEST(Scaler, KeptTargetFollowsMovingThenStillFrames) {
    std::vector<uint32_t> frame = numberedFrame();
    Target t(1920, 1080);
    Scaler s;
    s.scale(ScaleMode::Sharp, frame.data(), 800, t.pixels.data(), 1920, 1920, 1080);
    int lastWritten = -1;
    for (int n = 1; n <= 40; ++n) {
        if (n <= 12)  // every row changes
            for (int y = 0; y < 600; ++y) frame[size_t(y) * 800 + size_t((n * 7 + y) % 800)] += 1;
        else if (n <= 25)  // a few rows change
            frame[size_t(n * 20) * 800 + 5] ^= 0xFFu;
        const Band band =
            s.scale(ScaleMode::Sharp, frame.data(), 800, t.pixels.data(), 1920, 1920, 1080, true);
        ASSERT_EQ(t.pixels, scaled(ScaleMode::Sharp, frame, 1920, 1080).pixels) << "frame " << n;
        if (band.top < band.bottom) lastWritten = n;
    }
    EXPECT_LE(lastWritten, 25 + ChangedRows::kRestAfterMotion + 1);
}

// Told which parts of the frame changed, the scaler compares nothing and
// writes only their rows; the frame it keeps follows, so a later frame that
// is compared again (here: the part changed back) is still fitted right.
TEST(Scaler, KeptTargetToldThePartsWritesOnlyTheirRows) {
    std::vector<uint32_t> frame = numberedFrame();
    const std::vector<uint32_t> first = frame;
    Target t(1920, 1080);
    Scaler s;
    s.scale(ScaleMode::Sharp, frame.data(), 800, t.pixels.data(), 1920, 1920, 1080);
    const std::vector<Rect> parts{{100, 200, 164, 232}};
    for (int y = 200; y < 232; ++y)
        for (int x = 100; x < 164; ++x) frame[size_t(y) * 800 + size_t(x)] = pixelRgb(9, 9, 9);
    const Band band = s.scale(ScaleMode::Sharp, frame.data(), 800, t.pixels.data(), 1920, 1920,
                              1080, true, &parts);
    EXPECT_EQ(t.pixels, scaled(ScaleMode::Sharp, frame, 1920, 1080).pixels);
    // Frame rows 200 to 231 at 1.8 target rows each, and no others.
    EXPECT_GE(band.top, 359);
    EXPECT_LE(band.bottom, 419);
    const std::vector<Rect> nothing;
    EXPECT_EQ(s.scale(ScaleMode::Sharp, frame.data(), 800, t.pixels.data(), 1920, 1920, 1080, true,
                      &nothing)
                  .bottom,
              0);
    s.scale(ScaleMode::Sharp, first.data(), 800, t.pixels.data(), 1920, 1920, 1080, true);
    EXPECT_EQ(t.pixels, scaled(ScaleMode::Sharp, first, 1920, 1080).pixels);
}

TEST(Scaler, ScaleModeOnTheCommandLine) {
    // Without --scale the controls file decides (sharp by default).
    EXPECT_FALSE(parseCommandLine({}).scale.has_value());
    for (auto [word, mode] :
         {std::pair{"sharp", ScaleMode::Sharp}, std::pair{"integer", ScaleMode::Integer},
          std::pair{"stretch", ScaleMode::Stretch}})
        EXPECT_EQ(parseCommandLine({"--scale", word}).scale, mode) << word;
    for (const char* bad : {"Sharp", "", "nearest"})
        EXPECT_THROW(parseCommandLine({"--scale", bad}), std::runtime_error) << bad;
    EXPECT_THROW(parseCommandLine({"--scale"}), std::runtime_error);
}

}  // namespace
}  // namespace tumbrix
