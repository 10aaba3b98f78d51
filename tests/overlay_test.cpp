// Notices and the pause picture are drawn by the platform over a copy of the
// game's frame: the game's own surface never changes.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace tumbrix {
namespace {

Surface skyFrame() {
    return Surface(kScreenWidth, kScreenHeight, pixelRgb(120, 170, 230));
}

int changedPixels(const Surface& a, const Surface& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(Overlay, NoticeShowsForItsTimeOverACopyOfTheFrame) {
    HeadlessPlatform platform;
    const Surface frame = skyFrame();
    platform.showNotice("Progress not saved: disk full", 3000);
    platform.present(frame);
    const int changed = changedPixels(platform.screen(), frame);
    EXPECT_GT(changed, 2000);
    EXPECT_EQ(changedPixels(frame, skyFrame()), 0) << "the game's frame was drawn on";
    // Only a band near the bottom changes: the head-up display's rows stay clear.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            ASSERT_EQ(platform.screen().pixel(x, y), frame.pixel(x, y)) << x << "," << y;

    platform.waitUntil(3000);
    platform.present(frame);
    EXPECT_EQ(changedPixels(platform.screen(), frame), 0) << "the notice outlived its time";
}

TEST(Overlay, PausedDimsTheWholeFrame) {
    HeadlessPlatform platform;
    const Surface frame = skyFrame();
    platform.overlay().setPaused(true);
    platform.present(frame);
    EXPECT_LT(platform.screen().pixel(5, 5), frame.pixel(5, 5));
    EXPECT_GT(changedPixels(platform.screen(), frame), kScreenWidth * kScreenHeight - 100);
    platform.overlay().setPaused(false);
    platform.present(frame);
    EXPECT_EQ(changedPixels(platform.screen(), frame), 0);
}

}  // namespace
}  // namespace tumbrix
