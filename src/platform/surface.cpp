/*
 * Holds 32-bit pixels for a rectangle of a larger coordinate space and draws on them: fills,
 * boxes, blended pixels, and plain, keyed or partly covered copies. Drawing is first cut to the
 * clip. If a note list is set, a call then records its rectangle and a fingerprint of what it
 * would draw, and leaves the pixels alone; otherwise it writes to the surface's own memory or to a
 * borrowed buffer. A source surface speeds up copies with tables built on need: runs of one colour
 * for plain copies, spans of unkeyed pixels for keyed ones.
 */
#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>

namespace tumbrix {

Surface::Surface(int width, int height, uint32_t fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      area_{0, 0, width_, height_},
      clip_(area_),
      pixels_(size_t(width_) * size_t(height_), fill),
      stride_(width_) {}

// Coordinates run over the full width and height, but memory is taken only for the area, so the
// stride is the area's width.
Surface::Surface(int width, int height, const Rect& area)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    area_ = {std::clamp(area.left, 0, width_), std::clamp(area.top, 0, height_),
             std::clamp(area.right, 0, width_), std::clamp(area.bottom, 0, height_)};
    // An inverted area collapses to nothing instead of giving a negative size: left 50 and right
    // 20 end as 50 and 50.
    area_.right = std::max(area_.right, area_.left);
    area_.bottom = std::max(area_.bottom, area_.top);
    clip_ = area_;
    pixels_.assign(size_t(area_.width()) * size_t(area_.height()), 0);
    stride_ = area_.width();
}

uint64_t Surface::nextChange() {
    static std::atomic<uint64_t> last{0};
    // The first number handed out is 1, and calls from different threads still get different ones.
    // Relaxed order is enough because only uniqueness matters here.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Each value is folded into the hash of those before it, so their order counts. Callers put the
// kind of drawing first (1 fill, 2 copy, 3 opaque copy, 4 blended pixel), so equal arguments to
// different operations do not look alike.
uint64_t fingerprintOf(std::initializer_list<uint64_t> values) {
    uint64_t h = 0x243F6A8885A308D3u;
    for (const uint64_t v : values) {
        // A round of splitmix64 per value: fingerprints that differ in any
        // one value differ everywhere.
        h = (h ^ v) + 0x9E3779B97F4A7C15u;
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9u;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBu;
        h ^= h >> 31;
    }
    return h;
}

// The buffer stays the caller's and must last until useOwnPixels. The stride counts pixels, not
// bytes.
void Surface::borrowPixels(uint32_t* first, int stride) {
    borrowedFirst_ = first;
    stride_ = stride;
    borrowed_ = true;
    changed();
}

// Nothing is copied back from the borrowed buffer. A caller that wants to keep the picture takes
// the old pointer and stride before this call and copies the rows after it, as
// WindowPresenter::keepComposed does.
void Surface::useOwnPixels() {
    borrowedFirst_ = nullptr;
    stride_ = area_.width();
    borrowed_ = false;
    changed();
}

namespace {

// Clips a copy of src's rectangle s to (x, y) on a target whose pixels are
// `to`. Returns false when nothing remains.
bool clipCopy(int& x, int& y, Rect& s, const Surface& src, const Rect& to) {
    // Whatever is cut from the left or top of one side moves the other by as much, so pixels stay
    // paired. With s from 0 to 10 drawn at x = -3 on a target from 0 to 5, s.left becomes 3 and x
    // 0, then s.right is min(10, 3 + 5) = 8: five columns.
    const Rect inSrc = intersect(s, src.area());
    x += inSrc.left - s.left;
    y += inSrc.top - s.top;
    s = inSrc;
    if (x < to.left) {
        s.left += to.left - x;
        x = to.left;
    }
    if (y < to.top) {
        s.top += to.top - y;
        y = to.top;
    }
    s.right = std::min(s.right, s.left + (to.right - x));
    s.bottom = std::min(s.bottom, s.top + (to.bottom - y));
    return s.width() > 0 && s.height() > 0;
}

// Fills run at memory speed: one colour in all four bytes is a memset, any
// other a 32-bit wide set (wchar_t is 32 bits on every Linux target).
void fillRow(uint32_t* to, int w, uint32_t pixel) {
    // For 0x20202020, b is 0x20 and the product gives the pixel back, so memset will do.
    // 0x00202020 differs in its top byte and takes the wide set.
    const uint8_t b = uint8_t(pixel);
    if (pixel == 0x01010101u * b) {
        std::memset(to, b, size_t(w) * sizeof(uint32_t));
        return;
    }
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(pixel), size_t(w));
}

// The address names the object, not its contents, so the notes pair it with src.changes().
uint64_t pictureId(const Surface& s) {
    return uint64_t(reinterpret_cast<uintptr_t>(&s));
}

}  // namespace

void Surface::setClip(const Rect& r) {
    // Cut to the area, so drawing clipped to it stays within the stored pixels.
    clip_ = intersect(r, area_);
}

// Callers test notes_ first; it must be set here.
void Surface::note(const Rect& at, uint64_t what) {
    const Rect c = intersect(at, clip_);
    if (c.width() > 0 && c.height() > 0) notes_->push_back({c, what});
}

void Surface::colorFill(const Rect& r, uint32_t pixel) {
    const Rect c = intersect(r, clip_);
    if (c.width() <= 0 || c.height() <= 0) return;  // wholly outside, or empty
    if (notes_) return note(c, fingerprintOf({1, pixel}));
    // A fill that was clipped away or only noted has returned by now and does not count as a
    // change.
    changed();
    for (int y = c.top; y < c.bottom; ++y) fillRow(rowAt(c.left, y), c.width(), pixel);
}

void Surface::copyFrom(int x, int y, const Surface& src, const Rect& srcRect, bool useKey) {
    Rect s = srcRect;
    if (!clipCopy(x, y, s, src, clip_)) return;
    // The source corner goes in as it stands after clipping, and the size is in the rectangle. The
    // key counts only if the source has one, since asking for it otherwise draws the same pixels.
    if (notes_)
        return note({x, y, x + s.width(), y + s.height()},
                    fingerprintOf({2, pictureId(src), src.changes(), uint64_t(s.left),
                                   uint64_t(s.top), useKey && src.hasColorKey()}));
    changed();
    if (useKey && src.hasColorKey()) {
        copyKeyedRows(x, y, src, s);
        return;
    }
    // Asked once per copy, not per row, because worthRuns counts the times it is asked.
    const bool runs = src.worthRuns();
    for (int j = 0; j < s.height(); ++j)
        copyRowPart(rowAt(x, y + j), src, s.top + j, s.left, s.right, runs);
}

// A sprite costs what its opaque pixels cost: each run is one plain copy.
void Surface::copyKeyedRows(int x, int y, const Surface& src, const Rect& s) {
    if (src.spansStale_) src.findSpans();
    const Span* spans = src.spans_.data();
    for (int j = 0; j < s.height(); ++j) {
        const int sy = s.top + j;
        const size_t r = size_t(sy - src.area_.top);
        const uint32_t* from = src.at(s.left, sy);
        uint32_t* to = rowAt(x, y + j);
        for (uint32_t k = src.rowSpans_[r]; k < src.rowSpans_[r + 1]; ++k) {
            // Spans can reach past s on either side: a span from 5 to 20 with s from 10 to 15
            // copies 10 to 15. One wholly outside gives left >= right and is skipped.
            const int left = std::max<int>(spans[k].left, s.left);
            const int right = std::min<int>(spans[k].right, s.right);
            if (left < right)
                std::memcpy(to + (left - s.left), from + (left - s.left),
                            size_t(right - left) * sizeof(uint32_t));
        }
    }
}

// Memory that is not the surface's own can change behind its back, and a
// picture copied once (a frame on its way out) would only pay for the runs.
bool Surface::worthRuns() const {
    if (borrowed_) return false;
    if (plainCopies_ < 1) {
        ++plainCopies_;
        return false;
    }
    if (runsStale_) findRuns();
    return true;
}

// Source row sy from left to right (exclusive), to `to`; by its runs if asked.
void Surface::copyRowPart(uint32_t* to, const Surface& src, int sy, int left, int right,
                          bool runs) {
    if (!runs) {
        std::memcpy(to, src.at(left, sy), size_t(right - left) * sizeof(uint32_t));
        return;
    }
    const size_t r = size_t(sy - src.area_.top);
    for (uint32_t k = src.rowRuns_[r]; k < src.rowRuns_[r + 1]; ++k) {
        const Run& run = src.runs_[k];
        // Runs lie from left to right, so none after this one can reach into the part wanted.
        if (run.left >= right) break;
        const int a = std::max<int>(run.left, left), b = std::min<int>(run.right, right);
        if (a >= b) continue;
        if (run.copied)
            std::memcpy(to + (a - left), src.at(a, sy), size_t(b - a) * sizeof(uint32_t));
        else
            fillRow(to + (a - left), b - a, run.pixel);
    }
}

// Cuts each row into long runs to fill and stretches to copy. Three red, two blue and ten black
// pixels become one copied run from 0 to 5 and one filled run from 5 to 15.
void Surface::findRuns() const {
    // Shorter runs of one colour are copied with their neighbours: a fill
    // call costs more than reading a few pixels.
    constexpr int kShortest = 8;
    runs_.clear();
    const int rows = area_.height(), end = area_.right;
    rowRuns_.assign(size_t(rows) + 1, 0);
    for (int j = 0; j < rows; ++j) {
        rowRuns_[size_t(j)] = uint32_t(runs_.size());
        const uint32_t* row = at(area_.left, area_.top + j);
        auto p = [&](int x) { return row[x - area_.left]; };
        int x = area_.left;
        while (x < end) {
            int same = x + 1;
            while (same < end && p(same) == p(x)) ++same;
            if (same - x >= kShortest) {
                // Edges are kept in 16 bits, so the area must end at 65535 or before.
                runs_.push_back({uint16_t(x), uint16_t(same), p(x), false});
            } else if (runs_.size() > rowRuns_[size_t(j)] && runs_.back().copied) {
                // Comparing the run count with this row's first index keeps a short run from
                // joining the last run of the row above.
                runs_.back().right = uint16_t(same);
            } else {
                runs_.push_back({uint16_t(x), uint16_t(same), 0, true});
            }
            x = same;
        }
    }
    rowRuns_[size_t(rows)] = uint32_t(runs_.size());
    runsStale_ = false;
}

void Surface::findSpans() const {
    spans_.clear();
    const int rows = area_.height(), end = area_.right;
    // One entry more than there are rows: row j's spans go from entry j up to entry j + 1, and the
    // last entry closes the last row. A wholly keyed row has two equal entries.
    rowSpans_.assign(size_t(rows) + 1, 0);
    for (int j = 0; j < rows; ++j) {
        rowSpans_[size_t(j)] = uint32_t(spans_.size());
        const uint32_t* p = at(area_.left, area_.top + j);
        // The top byte is masked off before the comparison, so its value cannot keep a pixel from
        // matching.
        auto key = [&](int x) { return (p[x - area_.left] & 0xFFFFFFu) == colorKey_; };
        int x = area_.left;
        while (x < end) {
            while (x < end && key(x)) ++x;
            const int left = x;
            while (x < end && !key(x)) ++x;
            // When keyed pixels end the row, left is already at the end and there is no span to
            // add.
            if (x > left) spans_.push_back({uint16_t(left), uint16_t(x)});
        }
    }
    rowSpans_[size_t(rows)] = uint32_t(spans_.size());
    spansStale_ = false;
}

void Surface::copyOpaque(const Rect& dst, const Surface& src, const Rect& srcRect) {
    copyOpaque(dst, src, srcRect, {});
}

// The covered rectangles are in target coordinates, and the pixels under them are left as they
// were. The source's colour key is ignored.
void Surface::copyOpaque(const Rect& dst, const Surface& src, const Rect& srcRect,
                         const std::vector<Rect>& covered) {
    int x = dst.left, y = dst.top;
    // Nothing is stretched: the smaller width and height of the two rectangles are copied from the
    // top left corner.
    Rect s{srcRect.left, srcRect.top, srcRect.left + std::min(dst.width(), srcRect.width()),
           srcRect.top + std::min(dst.height(), srcRect.height())};
    if (!clipCopy(x, y, s, src, clip_)) return;
    if (notes_) return noteOpaque({x, y, x + s.width(), y + s.height()}, src, s, covered);
    changed();
    const bool runs = src.worthRuns();
    // Band by band of rows that the same rectangles cross, the parts none of
    // them holds. The rectangles are few (the blocks in view).
    const int end = x + s.width(), bottom = y + s.height();
    // Cutting at each top and bottom means a rectangle spans a band fully or not at all. Rows 0 to
    // 30 with rectangles over 10 to 20 and 15 to 40 give edges 0, 10, 15, 20 and 30, so four
    // bands.
    std::vector<int> edges{y, bottom};
    for (const Rect& c : covered) {
        if (c.top > y && c.top < bottom) edges.push_back(c.top);
        if (c.bottom > y && c.bottom < bottom) edges.push_back(c.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> holes;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band], below = edges[band + 1];
        holes.clear();
        for (const Rect& c : covered)
            if (c.top <= top && below <= c.bottom && c.left < c.right)
                holes.push_back({c.left, c.right});
        std::sort(holes.begin(), holes.end());
        for (int ty = top; ty < below; ++ty) {
            uint32_t* row = rowAt(x, ty);
            const int sy = s.top + (ty - y);
            int from = x;  // target x from which the row still needs copying
            auto copyTo = [&](int until) {
                until = std::min(until, end);
                if (until > from)
                    copyRowPart(row + (from - x), src, sy, s.left + (from - x),
                                s.left + (until - x), runs);
            };
            for (const auto& [left, right] : holes) {
                copyTo(left);
                // Holes may overlap or nest, and max keeps from moving backwards: after 2 to 8, a
                // hole from 4 to 6 leaves it at 8.
                from = std::max(from, right);
            }
            copyTo(end);
        }
    }
}

void Surface::noteOpaque(const Rect& at, const Surface& src, const Rect& s,
                         const std::vector<Rect>& covered) {
    uint64_t what =
        fingerprintOf({3, pictureId(src), src.changes(), uint64_t(s.left), uint64_t(s.top)});
    // The rectangles are chained in unclipped and in the order given, so the same set in another
    // order makes a different note.
    for (const Rect& c : covered)
        what = fingerprintOf(
            {what, uint64_t(c.left), uint64_t(c.top), uint64_t(c.right), uint64_t(c.bottom)});
    note(at, what);
}

bool Surface::opaque() const {
    // A negative value means the answer has not been worked out yet.
    if (opaque_ >= 0) return opaque_ == 1;
    if (!hasColorKey_) {
        opaque_ = 1;
        return true;
    }
    if (spansStale_) findSpans();
    opaque_ = 1;
    for (int j = 0; j < area_.height() && opaque_ == 1; ++j) {
        const uint32_t k = rowSpans_[size_t(j)];
        // A solid row has exactly one span, from edge to edge. The count is tested first because a
        // wholly keyed last row has no span, and k would then point past the end of spans_.
        if (rowSpans_[size_t(j) + 1] != k + 1 || spans_[k].left != area_.left ||
            spans_[k].right != area_.right)
            opaque_ = 0;
    }
    return opaque_ == 1;
}

void Surface::drawBox(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    // The fill covers the whole box, so the outline has to come after it. x2 and y2 are exclusive:
    // a box from 0 to 10 has its far lines at 9.
    if (fillStyle_ != kFillTransparent) colorFill({x1, y1, x2, y2}, pixelOf(fillColor_));
    if (drawStyle_ == kDrawNone) return;
    const uint32_t pen = pixelOf(foreColor_);
    colorFill({x1, y1, x2, y1 + 1}, pen);
    colorFill({x1, y2 - 1, x2, y2}, pen);
    colorFill({x1, y1, x1 + 1, y2}, pen);
    colorFill({x2 - 1, y1, x2, y2}, pen);
}

void Surface::blendPixel(int x, int y, uint32_t colour, int alpha) {
    if (x < clip_.left || y < clip_.top || x >= clip_.right || y >= clip_.bottom || alpha <= 0)
        return;
    if (notes_) return note({x, y, x + 1, y + 1}, fingerprintOf({4, colour, uint64_t(alpha)}));
    uint32_t& p = *at(x, y);
    if (alpha >= 255) {
        p = colour & 0xFFFFFFu;
        return;
    }
    auto mix = [alpha](uint32_t a, uint32_t b) {
        // Adding 127 rounds to the nearest value: 0 mixed with 1 at alpha 128 gives (128 + 127) /
        // 255 = 1, where plain division would give 0.
        return (a * uint32_t(255 - alpha) + b * uint32_t(alpha) + 127) / 255;
    };
    const uint32_t r = mix((p >> 16) & 0xFF, (colour >> 16) & 0xFF);
    const uint32_t g = mix((p >> 8) & 0xFF, (colour >> 8) & 0xFF);
    const uint32_t b = mix(p & 0xFF, colour & 0xFF);
    p = (r << 16) | (g << 8) | b;
}

}  // namespace tumbrix
