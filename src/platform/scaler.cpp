#include "platform/scaler.h"

#include <algorithm>
#include <cstring>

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
    seams_.clear();
    for (size_t i = 0; i < from.size(); ++i) {
        columns_[i] = {from[i], next[i], 0};
        if (next[i]) seams_.push_back({from[i], next[i], int32_t(i)});
    }
    tapsFor(smooth, kH, fit.height(), from, next);
    rows_.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) rows_[i] = {from[i], next[i], from[i]};
    wide_.resize(size_t(fit.width()) * 2);
    prepared_ = true;
}

void Scaler::scaleRow(const uint32_t* from, uint32_t* to) const {
    const Tap* c = columns_.data();
    const int n = int(columns_.size());
    // Most target pixels lie within one frame pixel: all are copied first,
    // then only those on a seam are mixed (none without the sharp fit).
    for (int u = 0; u < n; ++u) to[u] = from[c[u].from];
    for (const Tap& t : seams_) to[t.at] = mix(from[t.from], from[t.from + 1], uint32_t(t.next));
}

void Scaler::scale(ScaleMode mode, const uint32_t* frame, int stride, uint32_t* to, int toStride,
                   int w, int h) {
    const Rect fit = fitFrame(mode, w, h);
    if (fit.width() <= 0 || fit.height() <= 0) return;
    uint32_t* first = to + size_t(fit.top) * size_t(toStride) + fit.left;
    if (fit.width() == kW && fit.height() == kH) {
        for (int y = 0; y < kH; ++y)
            std::memcpy(first + size_t(y) * size_t(toStride), frame + size_t(y) * size_t(stride),
                        kW * sizeof(uint32_t));
        return;
    }
    if (!prepared_ || mode != mode_ || fit.left != fit_.left || fit.top != fit_.top ||
        fit.right != fit_.right || fit.bottom != fit_.bottom)
        prepare(mode, fit);
    const size_t rowBytes = size_t(fit.width()) * sizeof(uint32_t);
    const size_t fw = size_t(fit.width());
    // Each frame row is widened once; a target row on a seam mixes two of
    // them. The rows needed only go down the frame, so the last two widened
    // are kept, in turn, and stay in cache.
    int widened = -1;  // the frame rows up to this one have been widened
    auto wide = [&](int row) { return wide_.data() + size_t(row & 1) * fw; };
    for (size_t v = 0; v < rows_.size(); ++v) {
        uint32_t* out = first + v * size_t(toStride);
        const Tap r = rows_[v];
        if (v > 0 && r.from == rows_[v - 1].from && r.next == rows_[v - 1].next) {
            std::memcpy(out, out - toStride, rowBytes);  // the same as the row above
            continue;
        }
        const int last = r.next ? r.from + 1 : r.from;
        for (; widened < last; ++widened)
            scaleRow(frame + size_t(widened + 1) * size_t(stride), wide(widened + 1));
        if (r.next == 0)
            std::memcpy(out, wide(r.from), rowBytes);
        else
            mixRows(wide(r.from), wide(r.from + 1), out, int(fw), uint32_t(r.next));
    }
}

}  // namespace tumbrix
