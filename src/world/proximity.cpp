// The objects near a mover, which are all the collision test looks at, and
// the volume of a sound by its source's distance from the sheep.
#include <algorithm>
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

void Tumbrix::fileObjects() {
    ProximityIndex& p = proximity;
    p.columns.resize(ProximityIndex::kColumns);
    for (auto& column : p.columns) column.clear();
    p.movers.clear();
    for (int i = 0; i <= characterCount; ++i) p.movers.push_back(characters[size_t(i)].numObject);
    std::sort(p.movers.begin(), p.movers.end());
    p.filedCount = objectCount;
    size_t next = 0;
    for (int i = 1; i <= objectCount; ++i) {
        while (next < p.movers.size() && p.movers[next] < i) ++next;
        if (next < p.movers.size() && p.movers[next] == i) continue;
        p.columns[size_t(ProximityIndex::columnOf(objects[size_t(i)].xpos))].push_back(int16_t(i));
    }
    p.ready = true;
}

// The filed objects of the columns in reach, every character's object where
// it is now, and whatever was appended since filing.
void Tumbrix::findCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size) {
    ProximityIndex& p = proximity;
    const int n = objectCount;
    const LevelObject& m = objects[size_t(tmpObj)];
    const int mx = m.xpos, my = m.ypos;
    p.found.clear();
    auto consider = [&](int i) {
        const LevelObject& o = objects[size_t(i)];
        if (i >= 1 && i <= n && o.active && i != tmpObj && near(o, mx, my))
            p.found.push_back(int16_t(i));
    };
    const int first = std::max(0, ProximityIndex::columnOf(mx - (kNearX - 1)));
    const int last =
        std::min(ProximityIndex::kColumns - 1, ProximityIndex::columnOf(mx + (kNearX - 1)));
    for (int c = first; c <= last; ++c) {
        for (int16_t i : p.columns[size_t(c)]) consider(i);
    }
    for (int16_t i : p.movers) consider(i);
    for (int i = p.filedCount + 1; i <= n; ++i) consider(i);
    std::sort(p.found.begin(), p.found.end());
    p.found.erase(std::unique(p.found.begin(), p.found.end()), p.found.end());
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
