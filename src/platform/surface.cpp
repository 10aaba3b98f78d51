#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace tumbrix {

Surface::Surface(int width, int height, uint32_t fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(size_t(width_) * size_t(height_), fill) {}

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Clips a copy of src's rectangle s to (x, y) on a target of size tw x th.
// Returns false when nothing remains.
bool clipCopy(int& x, int& y, Rect& s, const Surface& src, int tw, int th) {
    const Rect inSrc = intersect(s, src.rect());
    x += inSrc.left - s.left;
    y += inSrc.top - s.top;
    s = inSrc;
    if (x < 0) {
        s.left -= x;
        x = 0;
    }
    if (y < 0) {
        s.top -= y;
        y = 0;
    }
    s.right = std::min(s.right, s.left + (tw - x));
    s.bottom = std::min(s.bottom, s.top + (th - y));
    return s.width() > 0 && s.height() > 0;
}

// Sprite copies are most of every frame, so a row goes four pixels at a
// time: each lane keeps the target pixel where the source holds the key.
void copyKeyedRow(uint32_t* to, const uint32_t* from, int w, uint32_t key) {
    using Lanes = uint32_t __attribute__((vector_size(16)));
    const Lanes keyLanes = {key, key, key, key};
    const Lanes rgb = {0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu};
    int i = 0;
    for (; i + 4 <= w; i += 4) {
        Lanes src, dst;
        std::memcpy(&src, from + i, sizeof src);
        std::memcpy(&dst, to + i, sizeof dst);
        const Lanes skip = (Lanes)((src & rgb) == keyLanes);
        const Lanes out = (src & ~skip) | (dst & skip);
        std::memcpy(to + i, &out, sizeof out);
    }
    for (; i < w; ++i) {
        if ((from[i] & 0xFFFFFFu) != key) to[i] = from[i];
    }
}

}  // namespace

void Surface::colorFill(const Rect& r, uint32_t pixel) {
    const Rect c = intersect(r, rect());
    if (c.width() <= 0 || c.height() <= 0) return;  // wholly outside, or empty
    for (int y = c.top; y < c.bottom; ++y) std::fill(row(y) + c.left, row(y) + c.right, pixel);
}

void Surface::copyFrom(int x, int y, const Surface& src, const Rect& srcRect, bool useKey) {
    Rect s = srcRect;
    if (!clipCopy(x, y, s, src, width_, height_)) return;
    const int w = s.width();
    const bool keyed = useKey && src.hasColorKey();
    const uint32_t key = src.colorKey();
    for (int j = 0; j < s.height(); ++j) {
        const uint32_t* from = src.row(s.top + j) + s.left;
        uint32_t* to = row(y + j) + x;
        if (!keyed) {
            std::memcpy(to, from, size_t(w) * sizeof(uint32_t));
            continue;
        }
        copyKeyedRow(to, from, w, key);
    }
}

void Surface::copyOpaque(const Rect& dst, const Surface& src, const Rect& srcRect) {
    Rect s{srcRect.left, srcRect.top, srcRect.left + std::min(dst.width(), srcRect.width()),
           srcRect.top + std::min(dst.height(), srcRect.height())};
    copyFrom(dst.left, dst.top, src, s, false);
}

void Surface::drawBox(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    if (fillStyle_ != kFillTransparent) colorFill({x1, y1, x2, y2}, pixelOf(fillColor_));
    if (drawStyle_ == kDrawNone) return;
    const uint32_t pen = pixelOf(foreColor_);
    colorFill({x1, y1, x2, y1 + 1}, pen);
    colorFill({x1, y2 - 1, x2, y2}, pen);
    colorFill({x1, y1, x1 + 1, y2}, pen);
    colorFill({x2 - 1, y1, x2, y2}, pen);
}

void Surface::blendPixel(int x, int y, uint32_t colour, int alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    uint32_t& p = row(y)[x];
    if (alpha >= 255) {
        p = colour & 0xFFFFFFu;
        return;
    }
    auto mix = [alpha](uint32_t a, uint32_t b) {
        return (a * uint32_t(255 - alpha) + b * uint32_t(alpha) + 127) / 255;
    };
    const uint32_t r = mix((p >> 16) & 0xFF, (colour >> 16) & 0xFF);
    const uint32_t g = mix((p >> 8) & 0xFF, (colour >> 8) & 0xFF);
    const uint32_t b = mix(p & 0xFF, colour & 0xFF);
    p = (r << 16) | (g << 8) | b;
}

}  // namespace tumbrix
