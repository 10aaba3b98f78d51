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
}  // namespace

// A plain scan in object order: the collision test visits the list in this
// order, and with several objects in reach the order decides what happens.
void Tumbrix::getCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size) {
    size = 0;
    const int16_t n = objectCount;
    const LevelObject& m = objects[size_t(tmpObj)];
    const int mx = m.xpos, my = m.ypos;
    for (int i = 1; i <= n; ++i) {
        const LevelObject& o = objects[size_t(i)];
        if (!o.active || i == tmpObj) continue;
        if (std::abs(o.xpos - mx) < kNearX && std::abs(o.ypos - my) < kNearY) {
            // The levels keep at most 100 objects in any mover's reach; past
            // that the list keeps the first 100 rather than overrun.
            if (size >= kMaxCloseObjects) break;
            objArray[size_t(++size)] = int16_t(i);
        }
    }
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
