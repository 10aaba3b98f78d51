// The objects near a mover, which are all the collision test looks at, and
// the volume of a sound by its source's distance from the sheep.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "shell/numbers.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {
constexpr int kNearX = 100;  // between top-left corners, to either side
constexpr int kNearY = 200;  // up or down
bool near(const LevelObject& o, int mx, int my) {
    return std::abs(o.xpos - mx) < kNearX && std::abs(o.ypos - my) < kNearY;
}
}  // namespace

// The list comes out in increasing object number: the collision test visits
// it in this order, and with several objects in reach the order decides
// what happens.
void Tumbrix::getCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size) {
    if (proximity.ready && useProximityIndex)
        findCloseObjects(tmpObj, objArray, size);
    else
        scanCloseObjects(tmpObj, objArray, size);
}

void Tumbrix::scanCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size) {
    size = 0;
    const int16_t n = objectCount;
    const LevelObject& m = objects[size_t(tmpObj)];
    const int mx = m.xpos, my = m.ypos;
    for (int i = 1; i <= n; ++i) {
        const LevelObject& o = objects[size_t(i)];
        if (!o.active || i == tmpObj || !near(o, mx, my)) continue;
        // The levels keep at most 100 objects in any mover's reach; past
        // that the list keeps the first 100 rather than overrun.
        if (size >= kMaxCloseObjects) break;
        objArray[size_t(++size)] = int16_t(i);
    }
}

// Most objects are where the last pass filed them (the ground never moves),
// so a table of the same length keeps its filing and moves only the objects
// found elsewhere; the buckets then hold what filing afresh would put in
// them, in another order, which the queries sort away.
void ProximityIndex::file(const LevelObject* objects, int16_t count) {
    if (count == filedCount) {
        for (int16_t i = 1; i <= count; ++i) {
            const LevelObject& o = objects[i];
            if (filedAt[size_t(i)] != place(o.xpos, o.ypos)) refile(i, o.xpos, o.ypos);
        }
    } else {
        fileAfresh(objects, count);
    }
    ready = true;
}

void ProximityIndex::fileAfresh(const LevelObject* objects, int16_t count) {
    filedCount = count;
    head.fill(kNone);
    next.resize(size_t(count) + 1);
    prev.resize(size_t(count) + 1);
    bucketOfObject.resize(size_t(count) + 1);
    filedAt.resize(size_t(count) + 1);
    for (int16_t i = count; i >= 1; --i) {
        const LevelObject& o = objects[i];
        filedAt[size_t(i)] = place(o.xpos, o.ypos);
        link(i, bucketAt(o.xpos, o.ypos));
    }
}

void ProximityIndex::refile(int16_t object, int x, int y) {
    filedAt[size_t(object)] = place(x, y);
    const uint16_t bucket = bucketAt(x, y);
    if (bucket == bucketOfObject[size_t(object)]) return;
    unlink(object);
    link(object, bucket);
}

void ProximityIndex::link(int16_t object, uint16_t bucket) {
    const size_t i = size_t(object);
    bucketOfObject[i] = bucket;
    prev[i] = kNone;
    next[i] = head[bucket];
    if (next[i] != kNone) prev[size_t(next[i])] = object;
    head[bucket] = object;
}

void ProximityIndex::unlink(int16_t object) {
    const size_t i = size_t(object);
    if (prev[i] != kNone)
        next[size_t(prev[i])] = next[i];
    else
        head[bucketOfObject[i]] = next[i];
    if (next[i] != kNone) prev[size_t(next[i])] = prev[i];
}

void Tumbrix::fileObjects() {
    proximity.file(objects.data(), objectCount);
}

void Tumbrix::refileMover(const Character& c) {
    ProximityIndex& p = proximity;
    if (!p.ready || c.numObject < 1 || c.numObject > p.filedCount) return;
    const LevelObject& o = objects[size_t(c.numObject)];
    p.refile(c.numObject, o.xpos, o.ypos);
}

// The filed objects of the cells in reach and whatever was appended since
// filing. Cells far apart may share a bucket, so a bucket can come up twice
// and hold objects out of reach: the window test and the sort sort that out.
void Tumbrix::findCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size) {
    ProximityIndex& p = proximity;
    const int n = objectCount;
    const LevelObject& m = objects[size_t(tmpObj)];
    const int mx = m.xpos, my = m.ypos;
    p.found.clear();
    auto consider = [&](int i) {
        const LevelObject& o = objects[size_t(i)];
        if (i <= n && o.active && i != tmpObj && near(o, mx, my)) p.found.push_back(int16_t(i));
    };
    const int left = ProximityIndex::columnOf(mx - (kNearX - 1));
    const int right = ProximityIndex::columnOf(mx + (kNearX - 1));
    const int top = ProximityIndex::rowOf(my - (kNearY - 1));
    const int bottom = ProximityIndex::rowOf(my + (kNearY - 1));
    std::array<uint16_t, 9> seen{};
    int seenCount = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const uint16_t b = ProximityIndex::bucketOf(column, row);
            if (std::find(seen.begin(), seen.begin() + seenCount, b) != seen.begin() + seenCount)
                continue;
            seen[size_t(seenCount++)] = b;
            for (int16_t i = p.head[b]; i != ProximityIndex::kNone; i = p.next[size_t(i)])
                consider(i);
        }
    }
    for (int i = p.filedCount + 1; i <= n; ++i) consider(i);
    std::sort(p.found.begin(), p.found.end());
    size = int16_t(std::min<size_t>(p.found.size(), kMaxCloseObjects));
    std::copy_n(p.found.begin(), size, objArray.begin() + 1);
}

// 4 hundredths of a decibel quieter per pixel of the larger distance between
// centres, down to silence at 2500 pixels.
int16_t Tumbrix::getVolumeFromMe(int16_t tmpObj) {
    const LevelObject& m = objects[size_t(tmpObj)];
    const LevelObject& p = playerObject();
    const int32_t hx = round32(-4 * std::fabs(centreX(m) - centreX(p)));
    const int32_t hy = round32(-4 * std::fabs(centreY(m) - centreY(p)));
    return int16_t(std::max(std::min(hx, hy), -10000));
}

}  // namespace tumbrix
