// Drawing on the temp surface in screen coordinates: the head-up display and
// the title screen place everything by its point on the 800 x 600 screen,
// which lies at (400, 300) on the temp surface.
#pragma once

#include <string>
#include <vector>

#include "shell/tumbrix.h"

namespace tumbrix {

class ScreenPainter {
  public:
    explicit ScreenPainter(Tumbrix& game) : g(game), t(game.tempSurface) {}
    // A painter that draws nothing and only notes, on the temp surface, the
    // rectangle each drawing would have covered.
    ScreenPainter(Tumbrix& game, std::vector<Rect>& covers)
        : g(game), t(game.tempSurface), covered(&covers) {}

  protected:
    static constexpr int kOx = 400, kOy = 300;
    static constexpr int32_t kBlack = colourNumber(0, 0, 0);

    // A whole picture with the colour key.
    void picture(int n, int x, int y) {
        const Sprite& s = g.sprite(n);
        if (covered) return cover(x, y, s.srcRect.width(), s.srcRect.height());
        t.copyFrom(x + kOx, y + kOy, s.surface, s.srcRect, true);
    }
    void text(int x, int y, int32_t colour, const std::string& s) {
        if (covered) {
            // A line is narrower than its size in points per letter (only
            // the widest letters come near it) and less tall than one and a
            // half times it: a box found without shaping the text, which
            // changes every frame.
            const int points = t.fontPoints(), margin = 2 + points / 4;
            return cover(x - margin, y - margin, int(s.size()) * points + 2 * margin,
                         points * 3 / 2 + 2 * margin);
        }
        t.setForeColor(colour);
        g.drawText(t, x + kOx, y + kOy, s);
    }
    void size(int n) { g.setTextSize(t, n); }
    void cover(int x, int y, int w, int h) {
        covered->push_back({x + kOx, y + kOy, x + kOx + w, y + kOy + h});
    }

    Tumbrix& g;
    Surface& t;
    std::vector<Rect>* covered = nullptr;
};

}  // namespace tumbrix
