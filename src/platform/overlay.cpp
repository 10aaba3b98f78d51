#include "platform/overlay.h"

#include <algorithm>

#include "platform/platform.h"

namespace tumbrix {

namespace {

constexpr int kNoticePoints = 14;
constexpr int kPausedPoints = 40;

// Darkens a rectangle to `keep`/256 of its brightness.
void darken(Surface& frame, const Rect& r, uint32_t keep) {
    const Rect& a = frame.area();
    const int left = std::max(a.left, r.left), right = std::min(a.right, r.right);
    const int top = std::max(a.top, r.top), bottom = std::min(a.bottom, r.bottom);
    for (int y = top; y < bottom; ++y) {
        uint32_t* p = frame.at(left, y) - left;
        for (int x = left; x < right; ++x) {
            const uint32_t v = p[x];
            const uint32_t rb = (((v & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
            const uint32_t g = (((v & 0x00FF00u) * keep) >> 8) & 0x00FF00u;
            p[x] = rb | g;
        }
    }
}

// White text with a dark drop shadow, so it reads on any picture.
void drawLabel(Surface& frame, int x, int y, const std::string& line, int points,
               TextRenderer& text) {
    text.draw(frame, x + 2, y + 2, line, points, pixelRgb(0, 0, 0));
    text.draw(frame, x, y, line, points, pixelRgb(255, 255, 255));
}

}  // namespace

void Overlay::showNotice(std::string text, int64_t until) {
    notice_ = std::move(text);
    until_ = until;
}

void Overlay::draw(Surface& frame, int left, int top, TextRenderer& text, int64_t now) const {
    if (paused_) {
        darken(frame, {left, top, left + kScreenWidth, top + kScreenHeight}, 110);
        const std::string paused = "Paused";
        const auto [w, h] = text.measure(paused, kPausedPoints);
        // In the upper third, clear of the sheep the view keeps near the middle.
        drawLabel(frame, left + (kScreenWidth - w) / 2, top + kScreenHeight / 3 - h / 2, paused,
                  kPausedPoints, text);
    }
    if (notice_.empty() || now >= until_) return;
    // A dark band near the bottom, clear of the head-up display's corners.
    const auto [w, h] = text.measure(notice_, kNoticePoints);
    const int boxW = std::min(kScreenWidth - 20, w + 24), boxH = h + 12;
    const int boxX = left + (kScreenWidth - boxW) / 2, boxY = top + kScreenHeight - 80 - boxH;
    darken(frame, {boxX, boxY, boxX + boxW, boxY + boxH}, 70);
    drawLabel(frame, boxX + (boxW - w) / 2, boxY + 6, notice_, kNoticePoints, text);
}

}  // namespace tumbrix
