// The switch's cycle: every 13 frames one metal block goes, in table order,
// with particles and a sound, until none is left.
#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {

namespace {
constexpr int16_t kCycleOver = 10000;
}  // namespace

void Tumbrix::doToggle() {
    switchOn = int16_t(switchOn + 1);
    if (switchOn != 15) return;
    switchOn = 1;
    for (int i = 1; i <= objectCount; ++i) {
        LevelObject& o = objects[size_t(i)];
        if (!o.active || o.pic != Pic::kMetalBlock) continue;
        o.active = kFalse;
        addEffect(o.xpos, o.ypos, EffectType::kParticles);
        const int16_t volume = round16(getVolumeFromMe(int16_t(i)) / 1.5);
        playSound(Sound::kToggle, 11000, kTrue, volume);
        switchOn = 2;
        break;
    }
    if (switchOn == 1) switchOn = kCycleOver;
}

}  // namespace tumbrix
