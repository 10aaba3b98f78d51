// Fitting the 800 x 600 frame to a window or screen of any size, in our own
// code: the window's own pixel buffer is written once per frame, row by row,
// and rows that come out the same as the one above are plain copies of it.
//
//   sharp    the largest fit; each window pixel takes the frame pixels it
//            covers in proportion (as if the frame were first enlarged by a
//            whole factor with nearest pixels and then smoothed to the fit),
//            so every frame pixel is equally wide and only the seams between
//            them are blended;
//   integer  whole factors only, centred, black borders;
//   stretch  the largest fit with nearest pixels.
// A window smaller than the frame always gets the nearest-pixel fit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scale_mode.h"
#include "platform/surface.h"

namespace tumbrix {

// Where the frame lands in a target of w x h.
Rect fitFrame(ScaleMode mode, int w, int h);

// Eight target columns side by side, which take their frame pixels from
// the eight that start at `base`: for each, the first one it takes and the
// one after (both counted from `base`), and the share of the one after, out
// of 256. `inside` is false where the eight frame pixels would run past the
// row or a column's pair would not fit in them.
struct ColumnBlock {
    uint32_t first[8], second[8], share[8];
    uint16_t base;
    bool inside;
};

// Rows of a picture, top to bottom (empty when top == bottom).
struct Band {
    int top = 0, bottom = 0;
};

// The 800 x 600 frame last shown, to tell which rows of the next one
// changed: in a level at rest or a menu left alone, most of the picture (or
// all of it) stays as it was, and rows that did not change need not be
// scaled or sent to the display again.
class ChangedRows {
  public:
    // Compares each row of `frame` (rows `stride` pixels apart) with the one
    // kept, then keeps the new one. Without `compare`, or before the first,
    // every row counts as changed. While nearly every row changes (a level
    // scrolling), rows are neither compared nor kept for a few frames, which
    // then all count as changed.
    void note(const uint32_t* frame, int stride, bool compare);
    // The same for a frame known to differ from the last one noted only
    // within `parts` (in its own coordinates): nothing is compared.
    void noteParts(const uint32_t* frame, int stride, const std::vector<Rect>& parts);
    // Frames left alone after one in which nearly every row changed.
    static constexpr int kRestAfterMotion = 10;
    bool changed(int row) const { return changed_[size_t(row)] != 0; }
    // From the first changed row to the last.
    Band band() const { return band_; }
    void forget() { valid_ = false; }

  private:
    std::vector<uint32_t> last_;
    std::vector<uint8_t> changed_;
    Band band_;
    bool valid_ = false;
    int resting_ = 0;  // frames left that are neither compared nor kept
};

class Scaler {
  public:
    // Writes the 800 x 600 frame (rows `stride` pixels apart) into `to`
    // (rows `toStride` pixels apart) at the rectangle fitFrame gives for a
    // target of w x h. Only that rectangle is written. With `targetKept` the
    // target still holds what the last call wrote there: then only the rows
    // showing frame rows that changed since are written again; given
    // `parts`, only rows of those rectangles of the frame have changed.
    Band scale(ScaleMode mode, const uint32_t* frame, int stride, uint32_t* to, int toStride, int w,
               int h, bool targetKept = false, const std::vector<Rect>* parts = nullptr);

    // For each target column (or row): the first frame pixel it takes and
    // the share of the next one, out of 256 (0: a plain copy).
    struct Tap {
        int32_t from;
        int32_t next;
    };

  private:
    void prepare(ScaleMode mode, const Rect& fit);
    void widen(const uint32_t* from, uint32_t* to) const;

    ScaleMode mode_ = ScaleMode::Stretch;
    Rect fit_{};
    bool prepared_ = false;
    std::vector<Tap> columns_, rows_;
    std::vector<ColumnBlock> blocks_;  // the columns, eight by eight
    std::vector<int> aloneAt_;         // per frame row: the first target row showing it alone
    std::vector<uint32_t> wide_;       // frame rows no target row shows alone
    ChangedRows changed_;
};

}  // namespace tumbrix
