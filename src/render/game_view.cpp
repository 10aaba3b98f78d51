// The game view: one frame of a running level, composed on the temp surface
// and shown. The background scrolls at half speed and wraps; the decorations
// behind, the ground's rims, the objects, the effects and the decorations in
// front follow, each culled against the 800 x 600 view, then the head-up
// display. The world's copies are listed first and painted after, so that a
// frame can repaint only where it differs from the last (view_redraw.cpp).
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {

namespace {

constexpr int kBackgroundWidth = 1200;

}  // namespace

const Sprite& Tumbrix::sprite(int n) const {
    if (n < 1 || n > kPictureCount) throw std::out_of_range("no picture " + std::to_string(n));
    return pictures[size_t(n)];
}

// Picture p whole with its top-left at world (x, y), unless nothing of it
// lies in the view. The temp surface keeps pixels only for the view, so what
// sticks out of it is cut off by the copy and never costs a write.
void Tumbrix::drawPicture(int16_t p, int16_t x, int16_t y) {
    const Sprite& s = sprite(p);
    int tx = 0, ty = 0;
    if (pictureShown(s, x, y, tx, ty)) drawOnView(s.surface, s.srcRect, tx, ty);
}

// Whether a picture at world (x, y) is drawn at all, and where its top-left
// falls on the temp surface.
bool Tumbrix::pictureShown(const Sprite& s, int16_t x, int16_t y, int& tx, int& ty) const {
    const int16_t sx = int16_t(x - scrollx), sy = int16_t(y - scrolly);
    if (sx > 799 || int32_t(x) + s.srcRect.right - scrollx < 1) return false;
    if (int32_t(y) + s.srcRect.bottom - scrolly < 1 || sy > 599) return false;
    tx = sx + 400;
    ty = sy + 300;
    return true;
}

void Tumbrix::drawBackground(int16_t numObject) {
    const Decoration& d = decorations[size_t(numObject)];
    drawPicture(d.pic, d.xpos, d.ypos);
}

void Tumbrix::drawSomething(int16_t numObject) {
    const LevelObject& o = objects[size_t(numObject)];
    drawPicture(o.pic, o.xpos, o.ypos);
}

void Tumbrix::drawEffect(int16_t numObject) {
    const Effect& e = effects[size_t(numObject)];
    drawPicture(e.pic, e.xpos, e.ypos);
}

// The background's 800 x 600 window: x at half the world's speed, wrapping
// every 2400 world pixels; y maps the level's height onto the 300 spare rows.
void Tumbrix::backgroundWindow(int& bgX, int& bgY) const {
    bgX = intOf(scrollx * 0.5) % kBackgroundWidth;
    const double low = minY - 300, high = maxY - 300;
    bgY = 0;
    if (high > low) bgY = std::clamp(intOf((scrolly - low) / (high - low) * 300), 0, 300);
}

// The sky over the view in one copy or, where the window wraps, two; not
// under `covered`.
void Tumbrix::layBackground(int bgX, int bgY, const std::vector<Rect>& covered) {
    const Rect& v = viewRect;
    // Where the background's right edge (and the second copy) falls on the view.
    const int seam = std::min(v.right, v.left + kBackgroundWidth - bgX);
    const struct {
        Rect dst;
        int srcLeft;
    } copies[] = {{{v.left, v.top, seam, v.bottom}, bgX}, {{seam, v.top, v.right, v.bottom}, 0}};
    for (const auto& c : copies) {
        const Rect& d = c.dst;
        if (d.left >= d.right) continue;
        tempSurface.copyOpaque(d, gameBackground,
                               {c.srcLeft, bgY, c.srcLeft + d.width(), bgY + d.height()}, covered);
    }
}

// The copies of a level frame, in drawing order, into nextView.
void Tumbrix::listGameView() {
    struct Listing {
        bool& on;
        explicit Listing(bool& flag) : on(flag) { on = true; }
        ~Listing() { on = false; }
    } listing(listingView);
    ViewFrame& v = nextView;
    v.draws.clear();
    backgroundWindow(v.bgX, v.bgY);
    for (int16_t i = 1; i <= decorationCount; ++i) {
        if (decorations[size_t(i)].front != 0) continue;
        drawKey = ViewDraw::keyOf(ViewDraw::kBackDecoration, i);
        drawBackground(i);
    }
    drawTerrainRims();
    for (int16_t i = 1; i <= objectCount; ++i) {
        const LevelObject& o = objects[size_t(i)];
        if (!o.active || o.pic == Pic::kInvisible) continue;
        drawKey = ViewDraw::keyOf(ViewDraw::kObject, i);
        drawSomething(i);
    }
    for (int16_t i = 1; i <= effectCount; ++i) {
        if (!effects[size_t(i)].active) continue;
        drawKey = ViewDraw::keyOf(ViewDraw::kEffect, i);
        drawEffect(i);
    }
    for (int16_t i = 1; i <= decorationCount; ++i) {
        if (decorations[size_t(i)].front != 1) continue;
        drawKey = ViewDraw::keyOf(ViewDraw::kFrontDecoration, i);
        drawBackground(i);
    }
}

void Tumbrix::composeGameView() {
    listGameView();
    noteDrawings([this] { drawHud(); }, nextView.noted);
    paintView();
    drawInParts([this] { drawHud(); });
    keepView();
}

void Tumbrix::blt(bool onlyTemp) {
    renderFrame([this] { composeGameView(); }, !onlyTemp);
}

}  // namespace tumbrix
