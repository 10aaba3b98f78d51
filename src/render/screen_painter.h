// Drawing on the temp surface in screen coordinates: the head-up display and
// the title screen place everything by its point on the 800 x 600 screen,
// which lies at (400, 300) on the temp surface.
#pragma once

#include <string>

#include "shell/tumbrix.h"

namespace tumbrix {

class ScreenPainter {
  public:
    explicit ScreenPainter(Tumbrix& game) : g(game), t(game.tempSurface) {}

  protected:
    static constexpr int kOx = 400, kOy = 300;
    static constexpr int32_t kBlack = colourNumber(0, 0, 0);

    // A whole picture with the colour key.
    void picture(int n, int x, int y) {
        const Sprite& s = g.sprite(n);
        t.copyFrom(x + kOx, y + kOy, s.surface, s.srcRect, true);
    }
    void text(int x, int y, int32_t colour, const std::string& s) {
        t.setForeColor(colour);
        g.drawText(t, x + kOx, y + kOy, s);
    }
    void size(int n) { g.setTextSize(t, n); }

    Tumbrix& g;
    Surface& t;
};

}  // namespace tumbrix
