// The sheep's move in one frame: a requested jump, its picture, gravity,
// landing and bumping, walking with friction, air streams, the switch,
// signs, falling out of the level and the camera.
#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/contact.h"

namespace tumbrix {

namespace {

// Pictures of the three bands of each case: standing, left, right; by size
// and reverse mode.
struct Bands {
    int16_t pic[3];
};
constexpr Bands kStanding[2][2] = {{{{1, 2, 3}}, {{124, 125, 126}}},
                                   {{{65, 65, 65}}, {{127, 128, 129}}}};
constexpr Bands kLeft[2][2] = {{{{4, 5, 6}}, {{118, 119, 120}}}, {{{66, 67, 66}}, {{11, 12, 13}}}};
constexpr Bands kRight[2][2] = {{{{8, 9, 10}}, {{115, 116, 117}}},
                                {{{68, 69, 68}}, {{14, 15, 16}}}};

}  // namespace

// The sheep moves with the same body steps as the other characters; only
// its air-stream push depends on its size, and only it reads signs.
void Tumbrix::movePlayer() {
    Character& p = characters[0];
    LevelObject& o = playerObject();
    if (o.doJump) bumpJump(p, Sound::kSpringJump);
    animatePlayer();  // the picture chosen here is the sheep's box for the rest of the frame
    verticalStep(p, Act::kLand, false);
    o.xpos = int16_t(o.xpos + p.speedx);
    airStreamStep(p, p.small == 1 ? 3 : 4);
    switchStep(p);
    playerSigns();
    frictionStep(p, false);
    followPlayer();
}

// Rising shows the middle frame of the walking direction, falling the last;
// the step past a band's top matches no band and keeps the picture.
void Tumbrix::animatePlayer() {
    Character& p = characters[0];
    LevelObject& o = playerObject();
    const int size = p.small == 1 ? 1 : 0, reverse = reverseMode ? 1 : 0;
    int16_t& a = p.animCount;
    const Bands* bands = nullptr;
    int16_t low = 1;
    if (p.speedx == 0) {
        if (a < 1 || a > 30) a = 1;
        a = int16_t(a + 1);
        bands = &kStanding[size][reverse];
    } else {
        low = p.speedx < 0 ? 31 : 61;
        if (a < low || a > low + 29) a = low;
        if (p.speedy < 0) a = int16_t(low + 14);
        if (p.speedy > 0) a = int16_t(low + 24);
        a = int16_t(a + 2);
        bands = p.speedx < 0 ? &kLeft[size][reverse] : &kRight[size][reverse];
    }
    const int band = (a - low) / 10;
    if (a >= low && band < 3) o.pic = bands->pic[band];
}

// The sign sound plays once per approach; the display shows lastSign's text.
void Tumbrix::playerSigns() {
    touched = Touched::kNothing;
    test(characters[0], Dir::kOverlap, Act::kFindSign);
    if (lastSign == 0 && touched > Touched::kNothing)
        playSound(Sound::kSign, intOf(random.rnd() * 3001 + 10000), kTrue, 0);
    lastSign = touched;
}

// The camera keeps the sheep's corner at screen (368, 268), but stops
// following below the level; far below it the run is lost.
void Tumbrix::followPlayer() {
    const LevelObject& o = playerObject();
    if (o.ypos > maxY) {
        if (o.ypos > maxY + 1000) {
            playing = kFalse;
            endReason = EndReason::kRestart;
        }
    } else {
        scrolly = int16_t(o.ypos - (kScreenHeight / 2 - 32));
    }
    scrollx = int16_t(o.xpos - (kScreenWidth / 2 - 32));
}

}  // namespace tumbrix
