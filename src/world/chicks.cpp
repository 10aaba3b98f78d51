// Chicks keep their distance from the sheep: they stand while it is far,
// walk away when it comes near, and when startled close by they hop and run
// until a wall stops them. While the sheep is small they come after it.
#include <cmath>

#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"
#include "world/contact.h"

namespace tumbrix {

namespace {

// Pictures by band of animCount (1-10, 11-20, 21-30), normal and reverse mode.
constexpr int16_t kFacingLeft[2][3] = {{11, 12, 13}, {68, 69, 68}};
constexpr int16_t kFacingRight[2][3] = {{14, 15, 16}, {66, 67, 66}};
constexpr int16_t kAsleep[2][3] = {{28, 29, 30}, {121, 121, 121}};

}  // namespace

void Tumbrix::moveChick(Character& c) {
    LevelObject& o = objectOf(c);
    bool startled = false;
    getCloseObjects(c.numObject, closeObjects, closeCount);
    if (o.doJump) bumpJump(c, Sound::kBumpJump);
    // Snoring: the chance is drawn every frame, asleep or not.
    if (random.below(50) == 1 && o.status == ChickStatus::kAsleep)
        addEffect(o.xpos, o.ypos, EffectType::kSnore);
    if (c.mode == 0) keepDistance(c, startled);
    if (c.mode == 1) flee(c);
    animateChick(c);
    if (verticalStep(c, Act::kLand, true) && c.speedy == -7) playHopSound(c);
    o.xpos = int16_t(o.xpos + c.speedx);
    switchStep(c);
    airStreamStep(c, 4);
    frictionStep(c, true);
    if (c.speedx != 0 && test(c, Dir::kBottom, Act::kNone)) {  // walking hop
        c.speedy = -3;
        playHopSound(c);
    }
    if (startled && test(c, Dir::kBottom, Act::kNone)) c.speedy = -8;
    if (o.ypos > 30000) o.active = kFalse;
    if (o.xpos > 30000) o.active = kFalse;
}

// The pace by the distance between centres: none from 200 across (or 100 up
// or down), 6 from 150, 7 closer, and a startled run below 100.
void Tumbrix::keepDistance(Character& c, bool& startled) {
    const LevelObject& o = objectOf(c);
    const LevelObject& p = playerObject();
    const bool small = characters[0].small == 1;
    const double d = centreX(o) - centreX(p), e = centreY(o) - centreY(p);
    if (std::fabs(e) >= 100 || std::fabs(d) >= 200) {
        c.pace = 0;
    } else if (std::fabs(d) >= 100) {
        c.pace = std::fabs(d) >= 150 ? 6 : 7;
    } else {
        c.mode = 1;
        startled = true;
        c.pace = 12;
    }
    if (c.pace > 0 && small) {  // a small sheep is followed, not fled
        c.pace = 4;
        c.mode = 0;
    }
    if (c.mode != 0) return;
    if (o.status == ChickStatus::kAsleep) c.pace = 0;
    if (centreX(p) > centreX(o)) {
        c.speedx = int16_t(small ? c.pace : -c.pace);
        c.facing = 1;
    } else {
        c.speedx = int16_t(small ? -c.pace : c.pace);
        c.facing = -1;
    }
}

// Running away at full speed, turning whenever the sheep passes; a side stop
// (pace 0) ends the run.
void Tumbrix::flee(Character& c) {
    if (c.pace < 1) {
        c.mode = 0;
        return;
    }
    c.speedx = centreX(playerObject()) > centreX(objectOf(c)) ? -12 : 12;
    if (characters[0].small == 1) c.mode = 0;
}

// A 15-frame cycle: the counter steps by 2 and 31 matches no band.
void Tumbrix::animateChick(Character& c) {
    LevelObject& o = objectOf(c);
    const int reverse = reverseMode ? 1 : 0;
    const bool awake = o.status != ChickStatus::kAsleep || c.mode == 1;
    if (c.animCount > 30 || c.animCount < 1) c.animCount = 1;
    c.animCount = int16_t(c.animCount + 2);
    if (awake && reverseMode && characters[0].small == 1 && c.pace != 0)
        c.facing = int16_t(-c.facing);
    const int band = (c.animCount - 1) / 10;
    if (band > 2) return;
    if (!awake)
        o.pic = kAsleep[reverse][band];
    else if (c.facing == 1)
        o.pic = kFacingRight[reverse][band];
    else
        o.pic = kFacingLeft[reverse][band];
}

void Tumbrix::playHopSound(const Character& c) {
    if (reverseMode)
        playSound(Sound::kBleat, reverseChirpPitch(), kTrue, getVolumeFromMe(c.numObject));
    else
        playSound(Sound::kCheep, chirpPitch(), kTrue, getVolumeFromMe(c.numObject));
}

}  // namespace tumbrix
