// The character update pass, and the body steps that chicks, eggs, springs
// and the sheep share: the bump jump, the vertical step, the air-stream step,
// friction and the switch.
#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"
#include "world/contact.h"

namespace tumbrix {

// In table order; the count is read again before every index, so chicks
// that hatch during the pass move in it too.
void Tumbrix::moveCharacters() {
    fileObjects();
    for (int i = 1; i <= characterCount; ++i) {
        moverIndex = int16_t(i);
        Character& c = characters[size_t(i)];
        if (!objectOf(c).active) continue;
        switch (objectOf(c).mytype) {
            case Type::kChick:
                moveChick(c);
                break;
            case Type::kEgg:
                moveEgg(c);
                break;
            case Type::kSpring:
                moveSpring(c);
                break;
            case Type::kBigWand:
            case Type::kSmallWand:
                moveWand(c);
                break;
            case Type::kAirLeft:
            case Type::kAirRight:
            case Type::kFanA:
            case Type::kFanB:
            case Type::kExit:
            case Type::kBeetle:
            case Type::kBalloon:
            case Type::kSaucer:
            case Type::kSwitch:
            case Type::kHollow:
            case Type::kBubbleChick:
                moveAmbient(c);
                break;
            default:
                break;
        }
        refileMover(c);
    }
    forgetFiledObjects();
}

bool Tumbrix::test(const Character& c, int16_t direction, int16_t action) {
    return checkCollision(c.numObject, closeObjects, closeCount, direction, action);
}

int32_t Tumbrix::chirpPitch() {
    return intOf(10001 * random.rnd() + 10000);
}
int32_t Tumbrix::reverseChirpPitch() {
    return intOf(1001 * random.rnd() + 14000);
}

// Only chicks sleep; any move of theirs wakes them for good.
void Tumbrix::wake(const Character& c, bool wakes) {
    LevelObject& o = objects[size_t(c.numObject)];
    if (wakes && o.status == 2) o.status = 0;
}

// Something below (a spring) asked this body to jump; it needs room above.
// The sheep hears its own jump at full volume, being where the sound is.
void Tumbrix::bumpJump(Character& c, int16_t sound) {
    LevelObject& o = objectOf(c);
    o.ypos = int16_t(o.ypos - 5);
    if (!test(c, Dir::kTop, Act::kNone)) {
        playSound(sound, chirpPitch(), kTrue, getVolumeFromMe(c.numObject));
        c.speedy = -20;
    }
    o.ypos = int16_t(o.ypos + 5);
    o.doJump = 0;
}

// Gravity, landing with `landing`, and the head test while rising. True
// when the rising branch ran (a bounce in the landing counts as rising).
bool Tumbrix::verticalStep(Character& c, int16_t landing, bool wakes) {
    LevelObject& o = objectOf(c);
    o.ypos = int16_t(o.ypos + c.speedy);
    if (c.speedy >= 0 && !test(c, Dir::kBottom, landing)) {
        wake(c, wakes);
        if (c.speedy < 20) c.speedy = int16_t(c.speedy + 1);
    }
    if (c.speedy >= 0) return false;
    wake(c, wakes);
    c.speedy = int16_t(c.speedy + 1);
    test(c, Dir::kTop, Act::kBumpHead);
    return true;
}

// An air stream carries the body `push` pixels a frame, but not into a wall.
void Tumbrix::airStreamStep(Character& c, int16_t push) {
    LevelObject& o = objectOf(c);
    touched = Touched::kNothing;
    test(c, Dir::kOverlap, Act::kFindAirStream);
    if (touched == Touched::kAirRight)
        o.xpos = int16_t(o.xpos + push);
    else if (touched == Touched::kAirLeft)
        o.xpos = int16_t(o.xpos - push);
    if (touched > Touched::kNothing) {
        test(c, Dir::kLeft, Act::kBlockedLeft);
        test(c, Dir::kRight, Act::kBlockedRight);
    }
}

// Runs after the move by speedx, so a speed moves its full value first.
void Tumbrix::frictionStep(Character& c, bool wakes) {
    if (c.speedx < 0) {
        wake(c, wakes);
        c.speedx = int16_t(c.speedx + 1);
        test(c, Dir::kLeft, Act::kBlockedLeft);
    }
    if (c.speedx > 0) {
        wake(c, wakes);
        c.speedx = int16_t(c.speedx - 1);
        test(c, Dir::kRight, Act::kBlockedRight);
    }
}

// Whoever touches the switch first (a chick or the sheep) opens the gate
// panels and starts the toggle cycle; the sound comes from where it stands.
void Tumbrix::switchStep(const Character& c) {
    if (switchOn != 0) return;
    touched = Touched::kNothing;
    test(c, Dir::kOverlap, Act::kFindSwitch);
    if (touched != Touched::kSwitch) return;
    switchOn = 1;
    playSound(Sound::kSwitch, 11025, kTrue, getVolumeFromMe(c.numObject));
    for (int i = 1; i <= objectCount; ++i) {
        LevelObject& o = objects[size_t(i)];
        if (o.pic == Pic::kGateClosed) o.pic = Pic::kGateOpen;
    }
}

}  // namespace tumbrix
