// Showing the frame in the window without a GPU: scaled by our own code
// straight into the window's pixel buffer, only the picture's rectangle sent
// to the display each frame, the black borders only after the window changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scale_mode.h"
#include "platform/scaler.h"

struct SDL_Window;
struct SDL_Rect;

namespace tumbrix {

class WindowPresenter {
  public:
    WindowPresenter(SDL_Window* window, ScaleMode mode) : window_(window), mode_(mode) {}
    // The 800 x 600 frame, rows `stride` pixels apart.
    void present(const uint32_t* frame, int stride);
    // The whole window is drawn and sent again on the next frame (it was
    // uncovered, resized or went full screen).
    void redrawAll() { redrawAll_ = true; }

  private:
    SDL_Window* window_;
    ScaleMode mode_;
    Scaler scaler_;
    bool redrawAll_ = true;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> converted_;  // for a window whose pixels are not 0x00RRGGBB
};

// A full-screen window covers the whole display even when no window manager
// is there to resize it.
void coverDisplayWhenFullScreen(SDL_Window* window);
// Back from full screen, the window takes the place and size it had before.
void restoreWindowAfterFullScreen(SDL_Window* window, const SDL_Rect& windowed);

}  // namespace tumbrix
