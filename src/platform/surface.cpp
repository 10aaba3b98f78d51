#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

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

// Fills run at memory speed: one colour in all four bytes is a memset, any
// other a 32-bit wide set (wchar_t is 32 bits on every Linux target).
void fillRow(uint32_t* to, int w, uint32_t pixel) {
    const uint8_t b = uint8_t(pixel);
    if (pixel == 0x01010101u * b) {
        std::memset(to, b, size_t(w) * sizeof(uint32_t));
        return;
    }
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(pixel), size_t(w));
}

}  // namespace

void Surface::colorFill(const Rect& r, uint32_t pixel) {
    const Rect c = intersect(r, rect());
    if (c.width() <= 0 || c.height() <= 0) return;  // wholly outside, or empty
    for (int y = c.top; y < c.bottom; ++y) fillRow(row(y) + c.left, c.width(), pixel);
}

void Surface::copyFrom(int x, int y, const Surface& src, const Rect& srcRect, bool useKey) {
    Rect s = srcRect;
    if (!clipCopy(x, y, s, src, width_, height_)) return;
    if (useKey && src.hasColorKey()) {
        copyKeyedRows(x, y, src, s);
        return;
    }
    for (int j = 0; j < s.height(); ++j)
        std::memcpy(row(y + j) + x, src.row(s.top + j) + s.left,
                    size_t(s.width()) * sizeof(uint32_t));
}

// A sprite costs what its opaque pixels cost: each run is one plain copy.
void Surface::copyKeyedRows(int x, int y, const Surface& src, const Rect& s) {
    if (src.spansStale_) src.findSpans();
    const Span* spans = src.spans_.data();
    for (int j = 0; j < s.height(); ++j) {
        const int sy = s.top + j;
        const uint32_t* from = src.pixels_.data() + size_t(sy) * size_t(src.width_);
        uint32_t* to = pixels_.data() + size_t(y + j) * size_t(width_) + (x - s.left);
        for (uint32_t k = src.rowSpans_[size_t(sy)]; k < src.rowSpans_[size_t(sy) + 1]; ++k) {
            const int left = std::max<int>(spans[k].left, s.left);
            const int right = std::min<int>(spans[k].right, s.right);
            if (left < right)
                std::memcpy(to + left, from + left, size_t(right - left) * sizeof(uint32_t));
        }
    }
    spansStale_ = true;
}

void Surface::findSpans() const {
    spans_.clear();
    rowSpans_.assign(size_t(height_) + 1, 0);
    for (int y = 0; y < height_; ++y) {
        rowSpans_[size_t(y)] = uint32_t(spans_.size());
        const uint32_t* p = pixels_.data() + size_t(y) * size_t(width_);
        int x = 0;
        while (x < width_) {
            while (x < width_ && (p[x] & 0xFFFFFFu) == colorKey_) ++x;
            const int left = x;
            while (x < width_ && (p[x] & 0xFFFFFFu) != colorKey_) ++x;
            if (x > left) spans_.push_back({uint16_t(left), uint16_t(x)});
        }
    }
    rowSpans_[size_t(height_)] = uint32_t(spans_.size());
    spansStale_ = false;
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
