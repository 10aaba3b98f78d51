// The frame shown in a real SDL window (the dummy video driver keeps the
// window's pixels in memory): placed by the scale mode, black borders drawn
// once and not again until the window changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_present.h"

namespace tumbrix {
namespace {

struct DummyWindow : ::testing::Test {
    SDL_Window* window = nullptr;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 1280, 720, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    uint32_t& at(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        return static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
    }
};

TEST_F(DummyWindow, BordersAreDrawnOnlyWhenTheWindowChanged) {
    ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
    std::vector<uint32_t> frame(800 * 600, pixelRgb(10, 20, 30));
    WindowPresenter presenter(window, ScaleMode::Integer);  // 800 x 600 at (240, 60)
    presenter.present(frame.data(), 800);
    EXPECT_EQ(at(0, 0) & 0xFFFFFFu, 0u);
    EXPECT_EQ(at(239, 359) & 0xFFFFFFu, 0u);
    EXPECT_EQ(at(240, 60) & 0xFFFFFFu, pixelRgb(10, 20, 30));
    EXPECT_EQ(at(1039, 659) & 0xFFFFFFu, pixelRgb(10, 20, 30));
    EXPECT_EQ(at(1040, 659) & 0xFFFFFFu, 0u);

    // A later frame writes only the picture.
    at(5, 5) = pixelRgb(1, 1, 1);
    frame.assign(frame.size(), pixelRgb(40, 50, 60));
    presenter.present(frame.data(), 800);
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, pixelRgb(1, 1, 1));
    EXPECT_EQ(at(640, 360) & 0xFFFFFFu, pixelRgb(40, 50, 60));

    presenter.redrawAll();  // uncovered, or resized
    presenter.present(frame.data(), 800);
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, 0u);

    SDL_SetWindowSize(window, 800, 600);  // a new size is drawn whole by itself
    ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
    at(0, 0) = pixelRgb(1, 1, 1);
    presenter.present(frame.data(), 800);
    EXPECT_EQ(at(0, 0) & 0xFFFFFFu, pixelRgb(40, 50, 60));
}

}  // namespace
}  // namespace tumbrix

namespace tumbrix {
namespace {

// In an 800 x 600 window the game composes in the window's own image, and
// the frame it composed survives whatever else is shown or the window does.
TEST_F(DummyWindow, FramesAreComposedInTheWindowsOwnImage) {
    SDL_SetWindowSize(window, 800, 600);
    ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
    WindowPresenter presenter(window, ScaleMode::Sharp);
    const Rect view{400, 300, 1200, 900};
    Surface& composed = presenter.composeSurface(1600, 1200, view);
    composed.colorFill(view, pixelRgb(10, 20, 30));
    presenter.present(composed, view);  // the first goes through a copy
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, pixelRgb(10, 20, 30));
    ASSERT_TRUE(composed.borrowed());

    composed.setPixel(405, 305, pixelRgb(1, 2, 3));
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, pixelRgb(1, 2, 3)) << "drawn straight into the window";
    presenter.present(composed, view);
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, pixelRgb(1, 2, 3));

    // Another picture shown (an iris, the loading screen) leaves the composed
    // frame as it was, and so does a notice drawn over it.
    Surface other(800, 600, pixelRgb(90, 90, 90));
    presenter.present(other, other.rect());
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, pixelRgb(90, 90, 90));
    EXPECT_EQ(composed.pixel(405, 305), pixelRgb(1, 2, 3));
    presenter.present(composed, view);
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, pixelRgb(1, 2, 3));
    presenter.present(composed, view, [](Surface& s) { s.colorFill(s.rect(), 0); });
    EXPECT_EQ(at(5, 5) & 0xFFFFFFu, 0u);
    EXPECT_EQ(composed.pixel(405, 305), pixelRgb(1, 2, 3));
    presenter.present(composed, view);
    ASSERT_TRUE(composed.borrowed());

    // A new window size: the frame leaves the old image before it goes.
    SDL_SetWindowSize(window, 1600, 1200);
    presenter.present(composed, view);
    EXPECT_FALSE(composed.borrowed());
    EXPECT_EQ(composed.pixel(405, 305), pixelRgb(1, 2, 3));
    EXPECT_EQ(at(10, 10) & 0xFFFFFFu, pixelRgb(1, 2, 3)) << "scaled by two";
    EXPECT_EQ(at(1599, 1199) & 0xFFFFFFu, pixelRgb(10, 20, 30));
}

// A larger window showing the picture unscaled, in the integer fit: the
// picture is composed in place, and the borders stay black around it.
TEST_F(DummyWindow, AnUnscaledPictureInALargerWindowIsComposedInPlace) {
    ASSERT_NE(SDL_GetWindowSurface(window), nullptr);  // 1280 x 720: at (240, 60)
    WindowPresenter presenter(window, ScaleMode::Integer);
    const Rect view{400, 300, 1200, 900};
    Surface& composed = presenter.composeSurface(1600, 1200, view);
    composed.colorFill(view, pixelRgb(10, 20, 30));
    presenter.present(composed, view);
    ASSERT_TRUE(composed.borrowed());
    composed.setPixel(400, 300, pixelRgb(1, 2, 3));
    composed.setPixel(1199, 899, pixelRgb(4, 5, 6));
    EXPECT_EQ(at(240, 60) & 0xFFFFFFu, pixelRgb(1, 2, 3));
    EXPECT_EQ(at(1039, 659) & 0xFFFFFFu, pixelRgb(4, 5, 6));
    at(0, 0) = pixelRgb(9, 9, 9);
    presenter.redrawAll();
    presenter.present(composed, view);
    EXPECT_EQ(at(0, 0) & 0xFFFFFFu, 0u);
    EXPECT_EQ(at(239, 60) & 0xFFFFFFu, 0u);
    EXPECT_EQ(at(1040, 659) & 0xFFFFFFu, 0u);
    EXPECT_EQ(at(240, 60) & 0xFFFFFFu, pixelRgb(1, 2, 3));
}

// A scaled picture told which parts changed writes only those, but only
// when told against the frame the window shows: after a notice, or told
// against an older frame, the rows are compared as usual.
TEST_F(DummyWindow, ToldPartsAreTrustedOnlyAgainstTheFrameShown) {
    ASSERT_NE(SDL_GetWindowSurface(window), nullptr);  // 1280 x 720, sharp: 960 x 720 at (160, 0)
    WindowPresenter presenter(window, ScaleMode::Sharp);
    const Rect view{400, 300, 1200, 900};
    Surface& composed = presenter.composeSurface(1600, 1200, view);
    ASSERT_FALSE(composed.borrowed());
    const Rect part{400, 300, 464, 332};  // frame (0, 0) to (64, 32): the window's top left
    auto topLeft = [&] { return at(170, 10) & 0xFFFFFFu; };
    auto middle = [&] { return at(640, 360) & 0xFFFFFFu; };  // frame (400, 300), outside the part
    composed.colorFill(view, pixelRgb(10, 20, 30));
    presenter.present(composed, view);
    const std::vector<Rect> parts{part};

    uint64_t shown = composed.changes();
    composed.colorFill(part, pixelRgb(1, 1, 1));
    composed.setPixel(800, 600, pixelRgb(2, 2, 2));  // not told: left as it was
    const FrameParts told{shown, parts};
    presenter.present(composed, view, {}, &told);
    EXPECT_EQ(topLeft(), pixelRgb(1, 1, 1));
    EXPECT_EQ(middle(), pixelRgb(10, 20, 30));

    composed.colorFill(part, pixelRgb(3, 3, 3));
    const FrameParts stale{shown, parts};  // against the frame before the last
    presenter.present(composed, view, {}, &stale);
    EXPECT_EQ(topLeft(), pixelRgb(3, 3, 3));
    EXPECT_EQ(middle(), pixelRgb(2, 2, 2));

    presenter.present(composed, view, [](Surface& s) { s.colorFill(s.rect(), 0); });
    shown = composed.changes();
    composed.colorFill(part, pixelRgb(4, 4, 4));
    const FrameParts afterNotice{shown, parts};
    presenter.present(composed, view, {}, &afterNotice);
    EXPECT_EQ(middle(), pixelRgb(2, 2, 2)) << "the notice is gone everywhere";
}

}  // namespace
}  // namespace tumbrix
