// Showing the frame in the window without a GPU: scaled by our own code
// straight into the window's pixel buffer, only the picture's rectangle sent
// to the display each frame, the black borders only after the window changed.
// When the window shows the picture as it is (unscaled, 32-bit RGB), the
// game composes in the window's own image and showing a frame copies nothing.
// A scaled picture is written and sent only where its rows changed since the
// last frame; a frame the game painted in parts says which changed, and only
// those are written and sent (nothing, for a frame like the last).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"
#include "platform/scale_mode.h"
#include "platform/scaler.h"
#include "platform/surface.h"

struct SDL_Window;
struct SDL_Rect;

namespace tumbrix {

class WindowPresenter {
  public:
    WindowPresenter(SDL_Window* window, ScaleMode mode) : window_(window), mode_(mode) {}
    // The surface the game composes on (Platform::composeSurface).
    Surface& composeSurface(int width, int height, const Rect& view);
    // Shows the 800 x 600 `area` of `frame`; `overlay`, when given, is drawn
    // over a copy of it first, so the frame itself stays as the game left it.
    // Told `parts` (Platform::presentParts), only what changed is sent.
    using OverlayDraw = std::function<void(Surface&)>;
    void present(const Surface& frame, const Rect& area, const OverlayDraw& overlay = {},
                 const FrameParts* parts = nullptr);
    // The 800 x 600 frame, rows `stride` pixels apart, copied into the window;
    // given `parts` (in the frame's coordinates), only those changed.
    void present(const uint32_t* frame, int stride, const std::vector<Rect>* parts = nullptr);
    // The whole window is drawn and sent again on the next frame (it was
    // uncovered, resized or went full screen).
    void redrawAll() { redrawAll_ = true; }
    // The window's image is about to change or go (a new size, full screen):
    // the composed frame moves to memory of its own first.
    void keepComposed();

  private:
    bool windowResized() const;
    void composeInWindowWhenPlain();
    void fillBorders();
    void sendParts(const Rect& fit, const std::vector<Rect>& parts);

    SDL_Window* window_;
    ScaleMode mode_;
    Scaler scaler_;
    bool redrawAll_ = true;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> converted_;  // for a window whose pixels are not 0x00RRGGBB
    Surface compose_;
    Rect view_{};
    uint64_t shown_ = 0;  // the change mark of the composed frame last shown as it is
    std::vector<Rect> partsInFrame_;
    Surface overlaid_{800, 600};  // the frame with a notice or "Paused" over it
};

// A full-screen window covers the whole display even when no window manager
// is there to resize it.
void coverDisplayWhenFullScreen(SDL_Window* window);
// Back from full screen, the window takes the place and size it had before.
void restoreWindowAfterFullScreen(SDL_Window* window, const SDL_Rect& windowed);

}  // namespace tumbrix
