// A synthetic picture set for rendering tests: every picture a flat colour of
// its exact size, so tests assert on pixels without depending on the art.
#pragma once

#include "shell/tumbrix.h"

namespace tumbrix::screens {

// The flat colour of picture n: distinct for every n, never the key grey.
inline uint32_t pictureColour(int n) {
    return pixelRgb(n, 255 - n, (n * 37) & 255);
}

inline void useFlatPictures(Tumbrix& g) {
    for (int n = 1; n <= kPictureCount; ++n) {
        const PictureSize size = pictureSize(n);
        g.pictures[size_t(n)].surface = Surface(size.width, size.height, pictureColour(n));
        g.pictures[size_t(n)].surface.setColorKey(g.colorKey);
        g.pictures[size_t(n)].srcRect = {0, 0, size.width, size.height};
    }
}

// Makes picture n wholly transparent (the key grey everywhere).
inline void makeClear(Tumbrix& g, int n) {
    Surface& s = g.pictures[size_t(n)].surface;
    s.colorFill(s.rect(), g.colorKey);
}

}  // namespace tumbrix::screens
