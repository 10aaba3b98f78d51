// Software surfaces: 32-bit pixel buffers that every picture, background and
// frame of the game lives in. Pixels are 0x00RRGGBB. Colours handed in by the
// game use its own numbering, r + 256 g + 65536 b (see colourNumber()).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tumbrix {

// Left, top inclusive; right, bottom exclusive.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

// Where two rectangles overlap; empty (no width or height) where they do not.
inline Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The game's colour number of (r, g, b).
constexpr int32_t colourNumber(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
// A colour number as a pixel value.
constexpr uint32_t pixelOf(int32_t colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr uint32_t pixelRgb(int r, int g, int b) {
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Folds the values that decide what a drawing writes into one fingerprint.
uint64_t fingerprintOf(std::initializer_list<uint64_t> values);

// How DrawBox paints: fill style 0 is solid, 1 leaves the inside alone; draw
// style 5 draws no outline, every other style a 1-pixel outline inside the box.
constexpr int kFillSolid = 0;
constexpr int kFillTransparent = 1;
constexpr int kDrawInside = 6;
constexpr int kDrawNone = 5;

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0);
    // A surface of width x height of which only `area` holds pixels (black
    // at first): drawing is cut to that area, and nothing else exists to be
    // read. The frames are composed on one such: only the view is ever shown.
    Surface(int width, int height, const Rect& area);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rect rect() const { return {0, 0, width_, height_}; }
    // The pixels that exist: the whole surface, or the area it was made with.
    const Rect& area() const { return area_; }

    // The pixels may live in memory the surface does not own (a window's own
    // image), rows `stride` pixels apart, the first at the area's top-left;
    // their content is then whatever that memory holds. Back on its own
    // pixels, the surface finds them as it left them.
    void borrowPixels(uint32_t* first, int stride);
    void useOwnPixels();
    bool borrowed() const { return borrowed_; }
    // Pixels from one row to the next in memory.
    int stride() const { return int(stride_); }
    const uint32_t* ownPixels() const { return pixels_.data(); }

    // The pixel at (x, y), which must lie in the area, and those right of it
    // on its row. Handing out a writable one may change the picture: its
    // opaque spans and runs are worked out again before the next copy from it.
    uint32_t* at(int x, int y) {
        changed();
        return rowAt(x, y);
    }
    const uint32_t* at(int x, int y) const {
        return first() + ptrdiff_t(y - area_.top) * stride_ + (x - area_.left);
    }
    uint32_t pixel(int x, int y) const { return *at(x, y); }
    void setPixel(int x, int y, uint32_t p) { *at(x, y) = p; }
    // The runs of pixels that are not the key colour, row by row: keyed
    // copies copy these and never look at the target.
    struct Span {
        uint16_t left, right;  // right exclusive
    };
    // All pixels, row by row, of a surface that holds them itself.
    const std::vector<uint32_t>& pixels() const { return pixels_; }

    // Source colour key: copies with the key skip source pixels exactly equal to it.
    void setColorKey(uint32_t key) {
        colorKey_ = key & 0xFFFFFFu;
        hasColorKey_ = true;
        changed();
    }
    bool hasColorKey() const { return hasColorKey_; }
    uint32_t colorKey() const { return colorKey_; }

    // BltColorFill: the rectangle turns to the colour (a pixel value).
    void colorFill(const Rect& r, uint32_t pixel);
    // BltFast: copies srcRect of src with its top-left at (x, y), skipping the
    // source's key colour when useKey is set. Anything outside either surface
    // is cut off rather than written.
    void copyFrom(int x, int y, const Surface& src, const Rect& srcRect, bool useKey);
    // Blt: an opaque copy between rectangles of equal size.
    void copyOpaque(const Rect& dst, const Surface& src, const Rect& srcRect);
    // The same, leaving alone the pixels inside `covered`: what will be drawn
    // there hides whatever this copy would put under it.
    void copyOpaque(const Rect& dst, const Surface& src, const Rect& srcRect,
                    const std::vector<Rect>& covered);
    // Whether a keyed copy of the whole surface writes every pixel it spans.
    bool opaque() const;
    // Marks each change to the pixels (and to where they live) with a number
    // no other change of any surface ever gets: an equal mark means the
    // surface still holds what it held, even where another picture has since
    // taken its place in memory.
    uint64_t changes() const { return changes_; }

    // Drawing is cut to `r` as well as to the area, until unclip(): a frame
    // can be painted again in parts by running its drawing once per part.
    void setClip(const Rect& r);
    void unclip() { clip_ = area_; }
    const Rect& clip() const { return clip_; }

    // What one drawing call writes: where, and a fingerprint of what it puts
    // there. While a surface notes, its drawing calls write nothing and list
    // these instead, so that a frame can be compared with the last before
    // a pixel is touched.
    struct Drawing {
        Rect at;
        uint64_t what;
    };
    // The fingerprint of pixels written behind the drawing calls' back: it
    // never matches, not even itself.
    static constexpr uint64_t kUnknownDrawing = ~uint64_t(0);
    void noteInto(std::vector<Drawing>* notes) { notes_ = notes; }
    bool noting() const { return notes_ != nullptr; }
    // Lists a drawing over `at` cut to the clip; one that writes nothing is left out.
    void note(const Rect& at, uint64_t what);

    // Drawing state shared by boxes and text, as colour numbers.
    void setForeColor(int32_t colour) { foreColor_ = colour; }
    void setFillColor(int32_t colour) { fillColor_ = colour; }
    void setFillStyle(int style) { fillStyle_ = style; }
    void setDrawStyle(int style) { drawStyle_ = style; }
    int32_t foreColor() const { return foreColor_; }
    // Text size in points, used by the text drawing of the render layer.
    void setFontPoints(int points) { fontPoints_ = points; }
    int fontPoints() const { return fontPoints_; }

    // DrawBox: pixels x1..x2-1, y1..y2-1; the fill colour inside a 1-pixel
    // outline in the fore colour (per the current styles).
    void drawBox(int x1, int y1, int x2, int y2);

    // Mixes colour into the pixel at (x, y) with coverage alpha 0..255.
    void blendPixel(int x, int y, uint32_t colour, int alpha);

  private:
    void copyKeyedRows(int x, int y, const Surface& src, const Rect& s);
    void noteOpaque(const Rect& at, const Surface& src, const Rect& s,
                    const std::vector<Rect>& covered);
    void findSpans() const;
    void copyRowPart(uint32_t* to, const Surface& src, int sy, int left, int right, bool runs);
    bool worthRuns() const;
    void findRuns() const;
    // at() for the drawing calls, which mark the change once, not per row.
    uint32_t* rowAt(int x, int y) {
        return first() + ptrdiff_t(y - area_.top) * stride_ + (x - area_.left);
    }
    void changed() {
        changes_ = nextChange();
        if (notes_) notes_->push_back({area_, kUnknownDrawing});
        spansStale_ = true;
        runsStale_ = true;
        plainCopies_ = 0;
        opaque_ = -1;
    }

    static uint64_t nextChange();

    int width_ = 0, height_ = 0;
    uint64_t changes_ = nextChange();
    Rect area_{}, clip_{};
    std::vector<Drawing>* notes_ = nullptr;
    std::vector<uint32_t> pixels_;
    // The area's top-left pixel in borrowed memory. Own pixels are found
    // through pixels_ itself, so a copy of a surface holds pixels of its own
    // while a copy of a borrowing one looks at the same memory.
    uint32_t* borrowedFirst_ = nullptr;
    ptrdiff_t stride_ = 0;
    bool borrowed_ = false;
    uint32_t* first() { return borrowed_ ? borrowedFirst_ : pixels_.data(); }
    const uint32_t* first() const { return borrowed_ ? borrowedFirst_ : pixels_.data(); }
    // Worked out at the first keyed copy after the pixels or the key changed.
    mutable std::vector<Span> spans_;
    mutable std::vector<uint32_t> rowSpans_;  // row y's spans: [rowSpans_[y], rowSpans_[y + 1])
    mutable bool spansStale_ = true;
    // A picture copied whole again and again without changing (the sky
    // behind a level, a menu's backdrop) is mostly long runs of one colour:
    // filling those instead of reading them halves what the copy moves.
    // Each row is cut into runs that are either one colour or copied as is.
    struct Run {
        uint16_t left, right;  // right exclusive
        uint32_t pixel;
        bool copied;
    };
    mutable std::vector<Run> runs_;
    mutable std::vector<uint32_t> rowRuns_;  // row y's runs: [rowRuns_[y], rowRuns_[y + 1])
    mutable bool runsStale_ = true;
    mutable uint8_t plainCopies_ = 0;  // unkeyed copies from it since it last changed
    mutable int8_t opaque_ = -1;       // not yet known
    uint32_t colorKey_ = 0;
    bool hasColorKey_ = false;
    int32_t foreColor_ = 0, fillColor_ = 0;
    int fillStyle_ = kFillSolid, drawStyle_ = kDrawInside;
    int fontPoints_ = 18;
};

}  // namespace tumbrix
