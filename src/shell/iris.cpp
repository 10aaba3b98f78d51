// The irises between level pictures: a centred window onto the composed
// level that opens (or closes) by 5 per cent a frame, on black.
#include "base/numbers.h"
#include "shell/tumbrix.h"

namespace tumbrix {

void Tumbrix::drawIrisFrame(int16_t p) {
    RestoreThingy();
    const int32_t h = intOf(300.0 * p / 100), w = intOf(400.0 * p / 100);
    // Only the black around the window onto the level is filled: the window
    // itself is covered by the level's picture right after.
    backBuffer.colorFill({0, 0, 800, 300 - h}, 0);
    backBuffer.colorFill({0, 300 + h, 800, 600}, 0);
    backBuffer.colorFill({0, 300 - h, 400 - w, 300 + h}, 0);
    backBuffer.colorFill({400 + w, 300 - h, 800, 300 + h}, 0);
    backBuffer.copyFrom(400 - w, 300 - h, tempSurface, {800 - w, 600 - h, 800 + w, 600 + h}, false);
    flip();
    waitOnce();
}

// p = 1, 6, ..., 96: twenty frames; the first normal frame shows it whole.
void Tumbrix::irisOpen() {
    for (int16_t p = 1; p != 100;) {
        drawIrisFrame(p);
        p = int16_t(p + 5);
        if (p > 100) p = 100;
    }
}

void Tumbrix::fadeInLevel() {
    onePlayLoop(false);
    blt(true);
    irisOpen();
}

// tempSurface still holds the old level's last picture: it shrinks to black,
// then the newly loaded level opens.
void Tumbrix::restartLevel() {
    for (int16_t p = 100; p >= 1; p = int16_t(p - 5)) drawIrisFrame(p);
    onePlayLoop(false);
    blt(true);
    irisOpen();
}

}  // namespace tumbrix
