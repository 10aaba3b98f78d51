// The character update pass, and the body steps that chicks, eggs and
// springs share: the bump jump, the vertical step, the air-stream step and
// friction.
#include "shell/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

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

// Something below asked this body to jump; it needs room above.
void Tumbrix::bumpJump(Character& c) {
    LevelObject& o = objectOf(c);
    o.ypos = int16_t(o.ypos - 5);
    if (!test(c, 1, 0)) {
        playSound(1, chirpPitch(), kTrue, getVolumeFromMe(c.numObject));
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
    if (c.speedy >= 0 && !test(c, 4, landing)) {
        wake(c, wakes);
        if (c.speedy < 20) c.speedy = int16_t(c.speedy + 1);
    }
    if (c.speedy >= 0) return false;
    wake(c, wakes);
    c.speedy = int16_t(c.speedy + 1);
    test(c, 1, 2);
    return true;
}

// An air stream carries the body 4 pixels a frame, but not into a wall.
void Tumbrix::airStreamStep(Character& c) {
    LevelObject& o = objectOf(c);
    touched = 0;
    test(c, 5, 7);
    if (touched == 10)
        o.xpos = int16_t(o.xpos + 4);
    else if (touched == 9)
        o.xpos = int16_t(o.xpos - 4);
    if (touched > 0) {
        test(c, 2, 3);
        test(c, 3, 4);
    }
}

// Runs after the move by speedx, so a speed moves its full value first.
void Tumbrix::frictionStep(Character& c, bool wakes) {
    if (c.speedx < 0) {
        wake(c, wakes);
        c.speedx = int16_t(c.speedx + 1);
        test(c, 2, 3);
    }
    if (c.speedx > 0) {
        wake(c, wakes);
        c.speedx = int16_t(c.speedx - 1);
        test(c, 3, 4);
    }
}

// Whoever touches the switch first (a chick or the sheep) opens the gate
// panels and starts the toggle cycle.
void Tumbrix::turnSwitchOn(int16_t volume) {
    switchOn = 1;
    playSound(18, 11025, kTrue, volume);
    for (int i = 1; i <= objectCount; ++i) {
        if (objects[size_t(i)].pic == 94) objects[size_t(i)].pic = 95;
    }
}

}  // namespace tumbrix
