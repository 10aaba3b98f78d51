// Repainting only what changed. A level frame is a list of copies onto the
// view (the sky, then pictures in drawing order) and the head-up display over
// them. A pixel that no changed copy touches, this frame or the last, gets the
// same copies in the same order as last frame, so it already holds its
// colour: when the view has not moved, only the rectangles of the copies that
// came, went or changed, and of the head-up display (whose texts blend into
// what lies under them), are painted again. Anything else that wrote to the
// temp surface since, or a moved view, repaints it all.
#include <algorithm>

#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

Rect meet(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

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

// Rectangles that overlap (or nearly touch) become their bounding box, until
// none do: a few larger rectangles repaint faster than many slivers.
void mergeRects(std::vector<Rect>& rects) {
    constexpr int kNear = 8;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& a = rects[i];
                const Rect& b = rects[j];
                if (a.left > b.right + kNear || b.left > a.right + kNear ||
                    a.top > b.bottom + kNear || b.top > a.bottom + kNear)
                    continue;
                rects[i] = {std::min(a.left, b.left), std::min(a.top, b.top),
                            std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
                rects.erase(rects.begin() + ptrdiff_t(j));
                merged = true;
                break;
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

// What differs from the last frame, or false when all of it must be painted.
bool Tumbrix::findChangedView() {
    const ViewFrame& was = lastView;
    const ViewFrame& now = nextView;
    if (!was.kept || tempSurface.changes() != was.changesAfter || was.bgX != now.bgX ||
        was.bgY != now.bgY)
        return false;
    changedView.clear();
    auto add = [&](const Rect& r) {
        const Rect c = meet(r, viewRect);
        if (!empty(c)) changedView.push_back(c);
    };
    // Both lists run in key order: walk them side by side.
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
    for (const Rect& r : was.hud) add(r);
    for (const Rect& r : now.hud) add(r);
    // A crowd on the move (the streaks of a strong wind) is cheaper painted
    // whole than sorted into rectangles.
    constexpr size_t kMostChanges = 96;
    if (changedView.size() > kMostChanges) return false;
    mergeRects(changedView);
    int64_t total = 0;
    for (const Rect& r : changedView) total += area(r);
    // Past half the view, one whole pass is as quick.
    return total * 2 < area(viewRect);
}

void Tumbrix::paintView() {
    paintedInParts = findChangedView();
    if (paintedInParts) {
        for (const Rect& part : changedView) paintViewPart(part);
        return;
    }
    // The sky is not laid where an opaque picture will be copied over it.
    coveredView.clear();
    for (const ViewDraw& d : nextView.draws)
        if (d.from->opaque()) coveredView.push_back(meet(onView(d), viewRect));
    layBackground(nextView.bgX, nextView.bgY, viewRect, coveredView);
    for (const ViewDraw& d : nextView.draws) tempSurface.copyFrom(d.tx, d.ty, *d.from, d.src, true);
}

void Tumbrix::paintViewPart(const Rect& part) {
    layBackground(nextView.bgX, nextView.bgY, part, {});
    for (const ViewDraw& d : nextView.draws) {
        const Rect r = meet(onView(d), part);
        if (empty(r)) continue;
        const int sx = d.src.left + r.left - d.tx, sy = d.src.top + r.top - d.ty;
        tempSurface.copyFrom(r.left, r.top, *d.from, {sx, sy, sx + r.width(), sy + r.height()},
                             true);
    }
}

// The frame just composed becomes the one the next is compared with.
void Tumbrix::keepView() {
    std::swap(lastView, nextView);
    lastView.kept = true;
    lastView.changesAfter = tempSurface.changes();
}

}  // namespace tumbrix
