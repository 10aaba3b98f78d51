#include "platform/scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/wide_loops.h"

namespace tumbrix {

namespace {

constexpr int kW = 800, kH = 600;

// The three channels of 0x00RRGGBB spread 16 bits apart, so one multiply
// weighs them all.
inline uint64_t spread(uint32_t p) {
    return (uint64_t(p & 0xFF00FFu)) | (uint64_t(p & 0xFF00u) << 24);
}
inline uint32_t gather(uint64_t v) {
    return uint32_t(v & 0xFF00FFu) | uint32_t((v >> 24) & 0xFF00u);
}
// a and b mixed, `share` of 256 parts b (0: a itself), without a branch.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t share) {
    return gather((spread(a) * (256 - share) + spread(b) * share) >> 8);
}

// Two whole rows mixed with one share, four pixels (sixteen bytes) at a
// time, each byte widened to 16 bits so the weighing cannot overflow.
WIDE_WHERE_THE_MACHINE_HAS_IT
void mixRows(const uint32_t* a, const uint32_t* b, uint32_t* to, int n, uint32_t share) {
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Wide = uint16_t __attribute__((vector_size(32)));
    const uint16_t keep = uint16_t(256 - share), part = uint16_t(share);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Bytes x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        const Wide mixed =
            (__builtin_convertvector(x, Wide) * keep + __builtin_convertvector(y, Wide) * part) >>
            8;
        const Bytes out = __builtin_convertvector(mixed, Bytes);
        std::memcpy(to + i, &out, sizeof out);
    }
    for (; i < n; ++i) to[i] = mix(a[i], b[i], share);
}

bool fitsWhole(int w, int h) {
    return w >= kW && h >= kH;
}

}  // namespace

Rect fitFrame(ScaleMode mode, int w, int h) {
    int pw = 0, ph = 0;
    if (mode == ScaleMode::Integer && fitsWhole(w, h)) {
        const int k = std::min(w / kW, h / kH);
        pw = kW * k;
        ph = kH * k;
    } else if (int64_t(w) * kH <= int64_t(h) * kW) {
        pw = w;
        ph = int(int64_t(w) * kH / kW);
    } else {
        ph = h;
        pw = int(int64_t(h) * kW / kH);
    }
    const int left = (w - pw) / 2, top = (h - ph) / 2;
    return {left, top, left + pw, top + ph};
}

// Nearest pixels take the frame pixel under the target pixel's centre; the
// sharp fit shares a target pixel between the two frame pixels it covers.
// Both reduce to whole-factor repetition when the fit is a whole multiple.
static void tapsFor(bool smooth, int frameSize, int fitSize, std::vector<int32_t>& from,
                    std::vector<int32_t>& next) {
    from.resize(size_t(fitSize));
    next.resize(size_t(fitSize));
    for (int u = 0; u < fitSize; ++u) {
        if (!smooth) {
            from[size_t(u)] = int32_t((int64_t(2 * u + 1) * frameSize) / (2 * fitSize));
            next[size_t(u)] = 0;
            continue;
        }
        // In units of 1/fitSize frame pixels: [u * frameSize, (u + 1) * frameSize).
        const int64_t start = int64_t(u) * frameSize, end = start + frameSize;
        int32_t a = int32_t(start / fitSize);
        const int64_t seam = int64_t(a + 1) * fitSize;
        int32_t share = end > seam ? int32_t(((end - seam) * 256 + frameSize / 2) / frameSize) : 0;
        if (share >= 256) ++a, share = 0;
        from[size_t(u)] = a;
        next[size_t(u)] = share;
    }
}

void Scaler::prepare(ScaleMode mode, const Rect& fit) {
    mode_ = mode;
    fit_ = fit;
    const bool smooth = mode == ScaleMode::Sharp && fit.width() >= kW && fit.height() >= kH;
    std::vector<int32_t> from, next;
    tapsFor(smooth, kW, fit.width(), from, next);
    columns_.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) columns_[i] = {from[i], next[i]};
    blocks_.assign((from.size() + 7) / 8, ColumnBlock{});
    for (size_t k = 0; k < blocks_.size(); ++k) {
        ColumnBlock& b = blocks_[k];
        b.base = uint16_t(from[k * 8]);
        b.inside = k * 8 + 8 <= from.size() && b.base + 8 <= kW;
        for (size_t j = 0; j < 8 && b.inside; ++j) {
            const int32_t first = from[k * 8 + j] - b.base, share = next[k * 8 + j];
            b.inside = first + (share ? 1 : 0) < 8;
            b.first[j] = uint32_t(first);
            b.second[j] = uint32_t(share ? first + 1 : first);
            b.share[j] = uint32_t(share);
        }
    }
    tapsFor(smooth, kH, fit.height(), from, next);
    rows_.resize(from.size());
    aloneAt_.assign(kH, -1);
    for (size_t i = 0; i < from.size(); ++i) {
        rows_[i] = {from[i], next[i]};
        int& alone = aloneAt_[size_t(from[i])];
        if (!next[i] && alone < 0) alone = int(i);
    }
    wide_.resize(size_t(fit.width()) * 2);
    changed_.forget();  // the rows fall on other target rows now
    prepared_ = true;
}

namespace {

using Lanes = uint32_t __attribute__((vector_size(32)));

// Lane i of `to` becomes lane pick[i] of `from` (pick[i] < 8).
#if defined(__clang__)
#define PICK_LANES(to, from, pick)                                                                \
    to = Lanes {                                                                                  \
        from[pick[0]], from[pick[1]], from[pick[2]], from[pick[3]], from[pick[4]], from[pick[5]], \
            from[pick[6]], from[pick[7]]                                                          \
    }
#else
#define PICK_LANES(to, from, pick) to = __builtin_shuffle(from, pick)  // one permute with AVX2
#endif

// Each target column takes its frame pixel and the share of the next one,
// eight columns at a time: the eight frame pixels they draw on are loaded
// at once and picked out in the register, then the pairs are weighed with
// red and blue in one multiply and green in another.
WIDE_WHERE_THE_MACHINE_HAS_IT
void widenRow(const uint32_t* from, uint32_t* to, const Scaler::Tap* columns, size_t n,
              const ColumnBlock* blocks) {
    const Lanes redBlue = Lanes{} + 0xFF00FFu, green = Lanes{} + 0xFF00u;
    for (size_t k = 0, u = 0; u < n; ++k, u += 8) {
        const ColumnBlock& b = blocks[k];
        if (!b.inside) {
            for (size_t j = u; j < std::min(n, u + 8); ++j) {
                const Scaler::Tap t = columns[j];
                to[j] =
                    t.next ? mix(from[t.from], from[t.from + 1], uint32_t(t.next)) : from[t.from];
            }
            continue;
        }
        Lanes eight, first, second, share;
        std::memcpy(&eight, from + b.base, sizeof eight);
        std::memcpy(&first, b.first, sizeof first);
        std::memcpy(&second, b.second, sizeof second);
        std::memcpy(&share, b.share, sizeof share);
        Lanes x, y;
        PICK_LANES(x, eight, first);
        PICK_LANES(y, eight, second);
        const Lanes keep = 256 - share;
        const Lanes rb = (x & redBlue) * keep + (y & redBlue) * share;
        const Lanes g = (x & green) * keep + (y & green) * share;
        const Lanes out = ((rb >> 8) & redBlue) | ((g >> 8) & green);
        std::memcpy(to + u, &out, sizeof out);
    }
}

}  // namespace

void Scaler::widen(const uint32_t* from, uint32_t* to) const {
    widenRow(from, to, columns_.data(), columns_.size(), blocks_.data());
}

void ChangedRows::note(const uint32_t* frame, int stride, bool compare) {
    constexpr size_t kRowBytes = kW * sizeof(uint32_t);
    last_.resize(size_t(kW) * kH);
    changed_.resize(kH);
    if (!compare) resting_ = 0;
    if (resting_ > 0) {
        // Everything counts as changed; the last of these frames is kept,
        // to compare the next one with.
        std::fill(changed_.begin(), changed_.end(), uint8_t(1));
        band_ = {0, kH};
        valid_ = false;
        if (--resting_ > 0) return;
        for (int y = 0; y < kH; ++y)
            std::memcpy(last_.data() + size_t(y) * kW, frame + size_t(y) * size_t(stride),
                        kRowBytes);
        valid_ = true;
        return;
    }
    compare = compare && valid_;
    band_ = {kH, 0};
    int count = 0;
    for (int y = 0; y < kH; ++y) {
        const uint32_t* row = frame + size_t(y) * size_t(stride);
        uint32_t* kept = last_.data() + size_t(y) * kW;
        const bool differs = !compare || std::memcmp(row, kept, kRowBytes) != 0;
        changed_[size_t(y)] = differs;
        if (!differs) continue;
        std::memcpy(kept, row, kRowBytes);
        band_.top = std::min(band_.top, y);
        band_.bottom = y + 1;
        ++count;
    }
    if (band_.top >= band_.bottom) band_ = {};
    valid_ = true;
    // Comparing a moving picture only costs: rest from it for a while.
    if (compare && count >= kH * 9 / 10) resting_ = kRestAfterMotion;
}

void ChangedRows::noteParts(const uint32_t* frame, int stride, const std::vector<Rect>& parts) {
    last_.resize(size_t(kW) * kH);
    changed_.assign(kH, 0);
    band_ = {kH, 0};
    for (const Rect& p : parts) {
        const int left = std::clamp(p.left, 0, kW), right = std::clamp(p.right, left, kW);
        const int top = std::clamp(p.top, 0, kH), bottom = std::clamp(p.bottom, top, kH);
        for (int y = top; y < bottom; ++y) {
            changed_[size_t(y)] = 1;
            // The kept frame stays the one shown, for rows compared later.
            if (valid_)
                std::memcpy(last_.data() + size_t(y) * kW + size_t(left),
                            frame + size_t(y) * size_t(stride) + size_t(left),
                            size_t(right - left) * sizeof(uint32_t));
        }
        if (top < bottom) band_ = {std::min(band_.top, top), std::max(band_.bottom, bottom)};
    }
    if (band_.top >= band_.bottom) band_ = {};
}

Band Scaler::scale(ScaleMode mode, const uint32_t* frame, int stride, uint32_t* to, int toStride,
                   int w, int h, bool targetKept, const std::vector<Rect>* parts) {
    const Rect fit = fitFrame(mode, w, h);
    if (fit.width() <= 0 || fit.height() <= 0) return {};
    uint32_t* first = to + size_t(fit.top) * size_t(toStride) + fit.left;
    if (fit.width() == kW && fit.height() == kH) {
        // Only while the window's image cannot be composed in directly (the
        // first frame, a notice): not worth keeping a frame to compare with.
        changed_.forget();
        for (int y = 0; y < kH; ++y)
            std::memcpy(first + size_t(y) * size_t(toStride), frame + size_t(y) * size_t(stride),
                        kW * sizeof(uint32_t));
        return {0, kH};
    }
    if (!prepared_ || mode != mode_ || fit.left != fit_.left || fit.top != fit_.top ||
        fit.right != fit_.right || fit.bottom != fit_.bottom)
        prepare(mode, fit);
    if (targetKept && parts)
        changed_.noteParts(frame, stride, *parts);
    else
        changed_.note(frame, stride, targetKept);
    Band band{fit.height(), 0};
    auto wrote = [&band](int v) {
        band.top = std::min(band.top, v);
        band.bottom = std::max(band.bottom, v + 1);
    };
    const size_t fw = size_t(fit.width());
    const size_t rowBytes = fw * sizeof(uint32_t);
    // Each frame row is widened once, straight into the first target row that
    // shows it alone (even when a seam row above needs it first); a target
    // row on a seam mixes two widened rows, kept in the window or, for a
    // frame row no target row shows alone, in `wide_`. The rows needed only
    // go down the frame, so the last two are enough. A frame row that did
    // not change still lies widened in its target row from the last call.
    struct Widened {
        int row = -1;
        const uint32_t* pixels = nullptr;
    } widened[2];
    auto widenedRow = [&](int row) {
        Widened& slot = widened[row & 1];
        if (slot.row != row) {
            const int alone = aloneAt_[size_t(row)];
            uint32_t* into = alone >= 0 ? first + size_t(alone) * size_t(toStride)
                                        : wide_.data() + size_t(row & 1) * fw;
            if (alone < 0 || changed_.changed(row)) {
                widen(frame + size_t(row) * size_t(stride), into);
                if (alone >= 0) wrote(alone);
            }
            slot = {row, into};
        }
        return slot.pixels;
    };
    for (size_t v = 0; v < rows_.size(); ++v) {
        uint32_t* out = first + v * size_t(toStride);
        const Tap r = rows_[v];
        if (r.next) {
            if (!changed_.changed(r.from) && !changed_.changed(r.from + 1)) continue;
            mixRows(widenedRow(r.from), widenedRow(r.from + 1), out, int(fw), uint32_t(r.next));
            wrote(int(v));
            continue;
        }
        if (!changed_.changed(r.from)) continue;
        const uint32_t* row = widenedRow(r.from);
        if (row != out) {  // the same as a row above
            std::memcpy(out, row, rowBytes);
            wrote(int(v));
        }
    }
    return band.top < band.bottom ? band : Band{};
}

}  // namespace tumbrix
