// What the platform draws over a finished frame, never part of the game's own
// screens: a short notice (a screenshot taken, progress that could not be
// saved) and the dimmed "Paused" picture. Both backends draw it the same way,
// so headless screenshots show what a player sees.
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace tumbrix {

class TextRenderer;

class Overlay {
  public:
    // Shows `text` until the backend's own clock reaches `until` (ms); a new
    // notice replaces the one showing.
    void showNotice(std::string text, int64_t until);
    const std::string& notice() const { return notice_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // True when draw() would change the frame at `now`.
    bool active(int64_t now) const { return paused_ || (!notice_.empty() && now < until_); }
    // Draws over an 800 x 600 frame whose top-left is (left, top) on `frame`.
    void draw(Surface& frame, int left, int top, TextRenderer& text, int64_t now) const;

  private:
    std::string notice_;
    int64_t until_ = 0;
    bool paused_ = false;
};

}  // namespace tumbrix
