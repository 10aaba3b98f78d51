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
