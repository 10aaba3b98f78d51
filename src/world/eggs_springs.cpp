// Eggs and springs, the bodies the sheep can push. An egg wobbles now and
// then and hatches into four chicks when the sheep lands on it; a spring
// launches whatever rests on it.

#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"
#include "world/contact.h"

namespace tumbrix {

namespace {

// Where the four hatched chicks appear, from the egg's corner.
struct Offset {
    int16_t dx, dy;
};
constexpr Offset kHatchlings[] = {{5, 5}, {5, 30}, {25, 30}, {25, 5}};

// The egg's picture by its wobble count: 20 for 3 frames, 19 for 4, 21 for 4.
int16_t wobblePicture(int16_t status) {
    if (status == 1) return 19;
    if (status >= 2 && status <= 5) return 20;
    if (status >= 6 && status <= 9) return 19;
    if (status >= 10 && status <= 13) return 21;
    return 0;
}

}  // namespace

// The sheep's side push resets the speed every frame; friction takes one
// only after the move, so a pushed body moves 2 a frame (1 for a small sheep).
void Tumbrix::push(Character& c) {
    LevelObject& o = objectOf(c);
    const bool small = characters[0].small == 1;
    if (o.hitSide == 1) {
        c.speedx = small ? 1 : 2;
        o.hitSide = 0;
    }
    if (o.hitSide == 2) {
        c.speedx = small ? -1 : -2;
        o.hitSide = 0;
    }
}

// Falling with a bounce, then sideways, drifting in air streams and slowing.
void Tumbrix::moveBody(Character& c) {
    LevelObject& o = objectOf(c);
    push(c);
    verticalStep(c, Act::kBounce, false);
    o.xpos = int16_t(o.xpos + c.speedx);
    airStreamStep(c, 4);
    frictionStep(c, false);
}

void Tumbrix::moveEgg(Character& c) {
    LevelObject& o = objectOf(c);
    if (o.hitSide == 3) {
        hatch(c);
    } else {
        getCloseObjects(c.numObject, closeObjects, closeCount);
        if (o.doJump) bumpJump(c, Sound::kBumpJump);
        wobble(o);
        moveBody(c);
    }
    if (o.ypos > 30000) o.active = kFalse;
}

void Tumbrix::wobble(LevelObject& o) {
    if (random.below(31) == 10 && o.status == 1) o.status = 2;
    if (o.status > 1) o.status = int16_t(o.status + 1);
    o.pic = wobblePicture(o.status);
    if (o.pic == 0) {
        o.pic = Pic::kEgg;
        o.status = 1;
    }
}

// The sheep landed on the egg: the shell breaks, the sheep is thrown up and
// four chicks appear; they move in this same pass, after everyone else.
void Tumbrix::hatch(Character& c) {
    LevelObject& o = objectOf(c);
    o.active = kFalse;
    addEffect(o.xpos, o.ypos, EffectType::kEggshell);
    playSound(Sound::kBumpJump, chirpPitch(), kTrue, 0);
    characters[0].speedy = -22;
    for (const Offset& at : kHatchlings) {
        Character& hatched = addCharacter(Pic::kChick, ChickStatus::kAwake, Type::kChick,
                                          int16_t(o.xpos + at.dx), int16_t(o.ypos + at.dy));
        hatched.speedy = -10;
        hatched.facing = 1;
    }
}

void Tumbrix::moveSpring(Character& c) {
    LevelObject& o = objectOf(c);
    getCloseObjects(c.numObject, closeObjects, closeCount);
    if (o.doJump) bumpJump(c, Sound::kBumpJump);
    moveBody(c);
    // Whatever rests on the spring's top is asked to jump on its next move.
    const int16_t y = o.ypos;
    o.ypos = int16_t(o.ypos - 1);
    test(c, Dir::kTop, Act::kMakeJump);
    o.ypos = y;
    if (o.ypos > 30000) o.active = kFalse;
}

}  // namespace tumbrix
