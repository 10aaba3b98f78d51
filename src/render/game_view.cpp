// The game view: the scrolling background, the decorations behind, the
// objects, the effects and the decorations in front, composed on
// tempSurface around the view.
#include <algorithm>

#include "shell/numbers.h"
#include "shell/tumbrix.h"

namespace tumbrix {

void Tumbrix::blt(int16_t onlyTemp) {
    RestoreThingy();
    checkMouse();
    drawGameBackground();
    for (int i = 1; i <= decorationCount; ++i) {
        if (decorations[size_t(i)].front == 0) drawBackground(int16_t(i));
    }
    for (int i = 1; i <= objectCount; ++i) {
        const LevelObject& o = objects[size_t(i)];
        if (o.active && o.pic != 35) drawSomething(int16_t(i));
    }
    for (int i = 1; i <= effectCount; ++i) {
        if (effects[size_t(i)].active) drawEffect(int16_t(i));
    }
    for (int i = 1; i <= decorationCount; ++i) {
        if (decorations[size_t(i)].front == 1) drawBackground(int16_t(i));
    }
    if (!onlyTemp) presentTemp();
}

// Half the world's speed across, wrapping every 2400 world pixels; the
// level's height mapped onto the picture's 300 spare rows.
void Tumbrix::drawGameBackground() {
    const int32_t bgX = intOf(scrollx * 0.5) % 1200;
    const double range = double(maxY - 300) - double(minY - 300);
    const double share = range != 0 ? (scrolly - (minY - 300)) / range : 0.0;
    const int32_t bgY = std::clamp(intOf(share * 300), 0, 300);
    if (bgX + 800 <= 1200) {
        tempSurface.copyFrom(400, 300, gameBackground, {bgX, bgY, bgX + 800, bgY + 600}, false);
    } else {
        tempSurface.copyFrom(400, 300, gameBackground, {bgX, bgY, 1200, bgY + 600}, false);
        tempSurface.copyFrom(1600 - bgX, 300, gameBackground, {0, bgY, bgX - 400, bgY + 600}, false);
    }
}

void Tumbrix::drawPicture(int16_t pic, int16_t x, int16_t y) {
    if (pic < 1 || pic > kPictureCount) return;
    const Sprite& s = pictures[size_t(pic)];
    const int16_t sx = int16_t(x - scrollx), sy = int16_t(y - scrolly);
    if (sx > 799 || int32_t(x) + s.srcRect.width() - scrollx < 1 ||
        int32_t(y) + s.srcRect.height() - scrolly < 1 || sy > 599)
        return;
    tempSurface.copyFrom(sx + 400, sy + 300, s.surface, s.srcRect, true);
}

void Tumbrix::drawBackground(int16_t n) {
    const Decoration& d = decorations[size_t(n)];
    drawPicture(d.pic, d.xpos, d.ypos);
}

void Tumbrix::drawSomething(int16_t n) {
    const LevelObject& o = objects[size_t(n)];
    drawPicture(o.pic, o.xpos, o.ypos);
}

void Tumbrix::drawEffect(int16_t n) {
    const Effect& e = effects[size_t(n)];
    drawPicture(e.pic, e.xpos, e.ypos);
}

}  // namespace tumbrix
