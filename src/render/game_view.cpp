// The game view: one frame of a running level, composed on the temp surface
// and shown. The background scrolls at half speed and wraps; the decorations
// behind, the objects, the effects and the decorations in front follow, each
// culled against the 800 x 600 view, then the head-up display.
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

// Copies picture p whole with its top-left at world (x, y), unless nothing of
// it lies in the view. The temp surface keeps pixels only for the view, so
// what sticks out of it is cut off by the copy and never costs a write.
void Tumbrix::drawPicture(int16_t p, int16_t x, int16_t y) {
    const Sprite& s = sprite(p);
    int tx = 0, ty = 0;
    if (pictureShown(s, x, y, tx, ty)) tempSurface.copyFrom(tx, ty, s.surface, s.srcRect, true);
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

// The sky need not be laid where an opaque block will be drawn over it: in a
// level the ground fills much of the view, and the background is the one
// copy of the whole view each frame.
void Tumbrix::findCoveredView() {
    coveredView.clear();
    for (int16_t i = 1; i <= objectCount; ++i) {
        const LevelObject& o = objects[size_t(i)];
        if (!o.active || o.pic == Pic::kInvisible) continue;
        const Sprite& s = sprite(o.pic);
        int tx = 0, ty = 0;
        if (s.surface.opaque() && pictureShown(s, o.xpos, o.ypos, tx, ty))
            coveredView.push_back({tx, ty, tx + s.srcRect.width(), ty + s.srcRect.height()});
    }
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
void Tumbrix::drawGameBackground() {
    const int bgX = intOf(scrollx * 0.5) % kBackgroundWidth;
    const double low = minY - 300, high = maxY - 300;
    int bgY = 0;
    if (high > low) bgY = std::clamp(intOf((scrolly - low) / (high - low) * 300), 0, 300);
    findCoveredView();
    if (bgX + 800 <= kBackgroundWidth) {
        tempSurface.copyOpaque({400, 300, 1200, 900}, gameBackground,
                               {bgX, bgY, bgX + 800, bgY + 600}, coveredView);
        return;
    }
    tempSurface.copyOpaque({400, 300, 1600 - bgX, 900}, gameBackground,
                           {bgX, bgY, kBackgroundWidth, bgY + 600}, coveredView);
    tempSurface.copyOpaque({1600 - bgX, 300, 1200, 900}, gameBackground,
                           {0, bgY, bgX - 400, bgY + 600}, coveredView);
}

void Tumbrix::composeGameView() {
    drawGameBackground();
    for (int16_t i = 1; i <= decorationCount; ++i) {
        if (decorations[size_t(i)].front == 0) drawBackground(i);
    }
    drawTerrainRims();
    for (int16_t i = 1; i <= objectCount; ++i) {
        const LevelObject& o = objects[size_t(i)];
        if (o.active && o.pic != Pic::kInvisible) drawSomething(i);
    }
    for (int16_t i = 1; i <= effectCount; ++i) {
        if (effects[size_t(i)].active) drawEffect(i);
    }
    for (int16_t i = 1; i <= decorationCount; ++i) {
        if (decorations[size_t(i)].front == 1) drawBackground(i);
    }
    drawHud();
}

void Tumbrix::blt(bool onlyTemp) {
    renderFrame([this] { composeGameView(); }, !onlyTemp);
}

}  // namespace tumbrix
