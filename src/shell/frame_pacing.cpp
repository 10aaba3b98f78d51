// Frame pacing: every frame of every loop ends here, 20 ms after the last.
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {
constexpr int32_t kFrameMs = 20;
}

// The platform sleeps to the deadline instead of spinning on the clock, but
// the rules are those of a fixed 50 frames per second: a late frame or a
// focus change re-bases the clock rather than hurrying later frames.
void Tumbrix::waitOnce() {
    doEvents();
    if (recalc) {
        nextFrameTime = currentTick();
        recalc = kFalse;
    }
    nextFrameTime += kFrameMs;
    if (currentTick() < nextFrameTime) {
        platform.waitUntil(nextFrameTime);
    } else {
        nextFrameTime = currentTick();
    }
    if (onFrameEnd) onFrameEnd();
    platform.frameEnded();
}

}  // namespace tumbrix
