// Repainting only what changed. A frame is a list: on a level, the copies
// onto the view (the sky, then pictures in drawing order) and the head-up
// display noted over them; on a menu, every drawing noted. A pixel that no
// changed entry touches, this frame or the last, gets the same drawings in
// the same order as last frame, so it already holds its colour: only the
// rectangles of the entries that came, went or changed are painted again,
// each by running the frame's drawing cut to it. Anything else that wrote to
// the temp surface since, or a moved view, repaints it all.
#include <algorithm>

#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

bool empty(const Rect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

int64_t area(const Rect& r) {
    return empty(r) ? 0 : int64_t(r.width()) * r.height();
}

bool same(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

Rect onView(const ViewDraw& d) {
    return {d.tx, d.ty, d.tx + d.src.width(), d.ty + d.src.height()};
}

bool sameDraw(const ViewDraw& a, const ViewDraw& b) {
    return a.from == b.from && a.fromChanges == b.fromChanges && same(a.src, b.src) &&
           a.tx == b.tx && a.ty == b.ty;
}

// A drawing of unknown pixels never matches.
bool sameDrawing(const Surface::Drawing& a, const Surface::Drawing& b) {
    return same(a.at, b.at) && a.what == b.what && a.what != Surface::kUnknownDrawing;
}

// The view in tiles: each changed rectangle marks the tiles it touches, and
// the marked tiles become the parts to paint, a part per run of tiles along
// a row, grown down while the row below has a run over the same tiles. Any
// number of changes costs one pass over the tiles, and no pixel is painted
// twice.
void tileParts(std::vector<Rect>& rects, const Rect& view) {
    constexpr int kTile = 32;
    const int columns = (view.width() + kTile - 1) / kTile;
    const int rows = (view.height() + kTile - 1) / kTile;
    std::vector<uint8_t> marked(size_t(rows * columns));
    auto tile = [&](int row, int c) -> uint8_t& { return marked[size_t(row * columns + c)]; };
    for (const Rect& r : rects)
        for (int row = (r.top - view.top) / kTile; row <= (r.bottom - 1 - view.top) / kTile; ++row)
            for (int c = (r.left - view.left) / kTile; c <= (r.right - 1 - view.left) / kTile; ++c)
                tile(row, c) = 1;
    rects.clear();
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns;) {
            if (!tile(row, c)) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns && tile(row, c)) ++c;
            const Rect run{view.left + first * kTile, view.top + row * kTile,
                           std::min(view.left + c * kTile, view.right),
                           std::min(view.top + (row + 1) * kTile, view.bottom)};
            auto above = std::find_if(rects.begin(), rects.end(), [&](const Rect& p) {
                return p.left == run.left && p.right == run.right && p.bottom == run.top;
            });
            if (above != rects.end())
                above->bottom = run.bottom;
            else
                rects.push_back(run);
        }
    }
}

}  // namespace

// A level frame lists its copies; anything else drawn with the game's
// pictures (the level selection's creatures) goes straight onto the view.
void Tumbrix::drawOnView(const Surface& from, const Rect& src, int tx, int ty) {
    if (listingView)
        nextView.draws.push_back({drawKey, &from, from.changes(), src, tx, ty});
    else
        tempSurface.copyFrom(tx, ty, from, src, true);
}

// The drawings `draw` would make on the temp surface, none made.
void Tumbrix::noteDrawings(const std::function<void()>& draw, std::vector<Surface::Drawing>& into) {
    into.clear();
    struct Noting {
        Surface& t;
        ~Noting() { t.noteInto(nullptr); }
    } noting{tempSurface};
    tempSurface.noteInto(&into);
    draw();
}

// What differs from the last frame, or false when all of it must be painted.
bool Tumbrix::findChangedView() {
    const ViewFrame& was = lastView;
    const ViewFrame& now = nextView;
    if (!was.kept || tempSurface.changes() != was.changesAfter || was.bgX != now.bgX ||
        was.bgY != now.bgY)
        return false;
    changedView.clear();
    auto add = [&](const Rect& r) {
        const Rect c = intersect(r, viewRect);
        if (!empty(c)) changedView.push_back(c);
    };
    // Both lists of copies run in key order: walk them side by side.
    size_t i = 0, j = 0;
    while (i < was.draws.size() || j < now.draws.size()) {
        const ViewDraw* a = i < was.draws.size() ? &was.draws[i] : nullptr;
        const ViewDraw* b = j < now.draws.size() ? &now.draws[j] : nullptr;
        if (a && b && a->key == b->key) {
            if (!sameDraw(*a, *b)) add(onView(*a)), add(onView(*b));
            ++i, ++j;
        } else if (a && (!b || a->key < b->key)) {
            add(onView(*a)), ++i;
        } else {
            add(onView(*b)), ++j;
        }
    }
    // Noted drawings are made in the same order every frame: the n-th is
    // compared with the last frame's n-th.
    for (size_t n = 0; n < std::max(was.noted.size(), now.noted.size()); ++n) {
        const Surface::Drawing* a = n < was.noted.size() ? &was.noted[n] : nullptr;
        const Surface::Drawing* b = n < now.noted.size() ? &now.noted[n] : nullptr;
        if (a && b && sameDrawing(*a, *b)) continue;
        if (a) add(a->at);
        if (b) add(b->at);
    }
    tileParts(changedView, viewRect);
    // Each part runs the frame's drawing again: past this many, one whole
    // pass is quicker.
    constexpr size_t kMostParts = 64;
    if (changedView.size() > kMostParts) return false;
    partsSince = was.changesAfter;
    int64_t total = 0;
    for (const Rect& r : changedView) total += area(r);
    // Past half the view, one whole pass is as quick.
    return total * 2 < area(viewRect);
}

void Tumbrix::paintView() {
    paintedInParts = findChangedView();
    // The sky is not laid where an opaque picture will be copied over it.
    coveredView.clear();
    for (const ViewDraw& d : nextView.draws)
        if (d.from->opaque()) coveredView.push_back(intersect(onView(d), viewRect));
    drawInParts([this] {
        layBackground(nextView.bgX, nextView.bgY, coveredView);
        for (const ViewDraw& d : nextView.draws)
            tempSurface.copyFrom(d.tx, d.ty, *d.from, d.src, true);
    });
}

// The whole frame, or (when it is painted in parts) each part of it.
void Tumbrix::drawInParts(const std::function<void()>& draw) {
    if (!paintedInParts) return draw();
    struct Cut {
        Surface& t;
        ~Cut() { t.unclip(); }
    } cut{tempSurface};
    for (const Rect& part : changedView) {
        tempSurface.setClip(part);
        draw();
    }
}

void Tumbrix::composeNoted(const std::function<void()>& paint) {
    nextView.bgX = nextView.bgY = -1;
    nextView.draws.clear();
    noteDrawings(paint, nextView.noted);
    paintedInParts = findChangedView();
    drawInParts(paint);
    keepView();
}

// The frame just composed becomes the one the next is compared with.
void Tumbrix::keepView() {
    std::swap(lastView, nextView);
    lastView.kept = true;
    lastView.changesAfter = tempSurface.changes();
}

}  // namespace tumbrix
