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

// The row loops are built twice on x86-64, for the baseline and for AVX2
// (twice as wide), and the machine's own picks one when the game starts.
#if defined(__x86_64__) && defined(__ELF__)
#define WIDE_WHERE_THE_MACHINE_HAS_IT __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_WHERE_THE_MACHINE_HAS_IT
#endif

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
    columns_.assign(from.begin(), from.end());
    seams_.clear();
    std::vector<size_t> seams;
    for (size_t i = 0; i < from.size(); ++i)
        if (next[i]) seams.push_back(i);
    // A last block short of four repeats its last seam: written twice, the same.
    for (size_t k = 0; k < seams.size(); k += 4) {
        SeamBlock b{};
        for (size_t j = 0; j < 4; ++j) {
            const size_t u = seams[std::min(k + j, seams.size() - 1)];
            b.from[j] = uint16_t(from[u]);
            b.at[j] = uint16_t(u);
            for (size_t c = 0; c < 4; ++c) {
                b.keep[j * 4 + c] = uint16_t(256 - next[u]);
                b.part[j * 4 + c] = uint16_t(next[u]);
            }
        }
        seams_.push_back(b);
    }
    tapsFor(smooth, kH, fit.height(), from, next);
    rows_.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) rows_[i] = {from[i], next[i]};
    wide_.resize(size_t(fit.width()) * 2);
    prepared_ = true;
}

namespace {

// Most target pixels lie within one frame pixel: all are copied first, then
// those on a seam are mixed, four at a time (none without the sharp fit).
WIDE_WHERE_THE_MACHINE_HAS_IT
void widenRow(const uint32_t* from, uint32_t* to, const uint16_t* c, size_t n,
              const SeamBlock* seams, size_t blocks) {
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Pixels = uint32_t __attribute__((vector_size(16)));
    // Eight at a time, gathered in a register and stored at once: the stores,
    // not the loads, are what a row costs.
    using Eight = uint32_t __attribute__((vector_size(32)));
    size_t u = 0;
    for (; u + 8 <= n; u += 8) {
        const Eight v = {from[c[u]],     from[c[u + 1]], from[c[u + 2]], from[c[u + 3]],
                         from[c[u + 4]], from[c[u + 5]], from[c[u + 6]], from[c[u + 7]]};
        std::memcpy(to + u, &v, sizeof v);
    }
    for (; u < n; ++u) to[u] = from[c[u]];
    for (size_t k = 0; k < blocks; ++k) {
        const SeamBlock& b = seams[k];
        const Pixels x = {from[b.from[0]], from[b.from[1]], from[b.from[2]], from[b.from[3]]};
        const Pixels y = {from[b.from[0] + 1], from[b.from[1] + 1], from[b.from[2] + 1],
                          from[b.from[3] + 1]};
        const SeamBlock::Shares mixed =
            (__builtin_convertvector(Bytes(x), SeamBlock::Shares) * b.keep +
             __builtin_convertvector(Bytes(y), SeamBlock::Shares) * b.part) >>
            8;
        const Pixels out = Pixels(__builtin_convertvector(mixed, Bytes));
        to[b.at[0]] = out[0];
        to[b.at[1]] = out[1];
        to[b.at[2]] = out[2];
        to[b.at[3]] = out[3];
    }
}

}  // namespace

void Scaler::widen(const uint32_t* from, uint32_t* to) const {
    widenRow(from, to, columns_.data(), columns_.size(), seams_.data(), seams_.size());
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
    const size_t fw = size_t(fit.width());
    const size_t rowBytes = fw * sizeof(uint32_t);
    // Each frame row is widened once, straight into the first target row that
    // shows it alone; a target row on a seam mixes two widened rows, kept in
    // the window or, for a frame row no target row shows alone, in `wide_`.
    // The rows needed only go down the frame, so the last two are enough.
    struct Widened {
        int row = -1;
        const uint32_t* pixels = nullptr;
    } widened[2];
    auto widenedRow = [&](int row, uint32_t* into) {
        Widened& slot = widened[row & 1];
        if (slot.row != row) {
            if (!into) into = wide_.data() + size_t(row & 1) * fw;
            widen(frame + size_t(row) * size_t(stride), into);
            slot = {row, into};
        }
        return slot.pixels;
    };
    for (size_t v = 0; v < rows_.size(); ++v) {
        uint32_t* out = first + v * size_t(toStride);
        const Tap r = rows_[v];
        if (r.next) {
            mixRows(widenedRow(r.from, nullptr), widenedRow(r.from + 1, nullptr), out, int(fw),
                    uint32_t(r.next));
            continue;
        }
        const uint32_t* row = widenedRow(r.from, out);
        if (row != out) std::memcpy(out, row, rowBytes);  // the same as a row above
    }
}

}  // namespace tumbrix
