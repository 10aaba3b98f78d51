// The characters that only show themselves: air streams blow streaks, fans
// turn, the open exit sparkles, the switch glitters, hollows show eyes,
// beetles wander, and the level selection's balloons, saucers and bubble
// chicks drift across its scene.
#include <algorithm>

#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {

namespace {

bool chance(Random& random, int n) {
    return random.below(n) == 1;
}

// The slow movers' rhythm: the pace counts frames 0 to 6; true on the
// seventh, when it starts again and the mover may change its mind.
bool seventhFrame(Character& c) {
    c.pace = int16_t(c.pace + 1);
    if (c.pace != 7) return false;
    c.pace = 0;
    return true;
}

// Beetles, balloons and bubble chicks step on three frames out of seven.
void stepOnBeat(const Character& c, LevelObject& o) {
    if (c.pace != 0 && c.pace != 3 && c.pace != 6) return;
    o.xpos = int16_t(o.xpos + c.speedx);
    o.ypos = int16_t(o.ypos + c.speedy);
}

// -1, 0 or +1 with equal chances.
int16_t randomStep(Random& random) {
    return int16_t(intOf(3 * random.rnd() - 1));
}

int16_t clampSpeed(int v) {
    return int16_t(std::clamp(v, -2, 2));
}

// Beetle pictures: first number for wing beat 1, second otherwise.
int16_t beetlePicture(int16_t sx, int16_t sy, int16_t status) {
    const bool up = status == 1;
    if ((sx >= 1 && sy >= 1) || (sx < 0 && sy < 0)) return up ? 56 : 57;
    if ((sx < 0 && sy > 0) || (sx > 0 && sy < 0)) return up ? 52 : 53;
    if (sx == 0) return up ? 50 : 51;
    return up ? 54 : 55;  // sy is 0
}

}  // namespace

void Tumbrix::moveAmbient(Character& c) {
    LevelObject& o = objectOf(c);
    switch (o.mytype) {
        case Type::kAirLeft:
        case Type::kAirRight:
            blowAir(o);
            break;
        case Type::kFanA:
        case Type::kFanB:
            turnFan(o);
            break;
        case Type::kExit:
            sparkleExit(o);
            break;
        case Type::kSwitch:
            if (chance(random, 3)) addEffect(o.xpos, o.ypos, EffectType::kGlitter);
            break;
        case Type::kHollow:
            if (chance(random, 150)) addEffect(o.xpos, o.ypos, EffectType::kEyes);
            break;
        case Type::kBeetle:
            moveBeetle(c);
            break;
        case Type::kBalloon:
        case Type::kBubbleChick:
            driftSprite(c);
            break;
        case Type::kSaucer:
            flySaucer(c);
            break;
        default:
            break;
    }
}

// A wind streak at a random point of the stream's 64 x 64 cell.
void Tumbrix::blowAir(const LevelObject& o) {
    if (!chance(random, 10)) return;
    const double r1 = random.rnd();
    const double r2 = random.rnd();
    addEffect(int16_t(o.xpos + intOf(64 * r1)), int16_t(o.ypos + intOf(64 * r2)),
              o.mytype == Type::kAirLeft ? EffectType::kWindLeft : EffectType::kWindRight);
}

void Tumbrix::turnFan(LevelObject& o) {
    o.status = int16_t(-o.status);
    if (o.mytype == Type::kFanA)
        o.pic = o.status == 1 ? Pic::kFanAOther : Pic::kFanA;
    else
        o.pic = o.status == 1 ? Pic::kFanB : Pic::kFanBOther;
}

// Sparkles inside the flower arch, once enough chicks are eaten.
void Tumbrix::sparkleExit(const LevelObject& o) {
    if (chicksEaten < chicksNeeded || !chance(random, 2)) return;
    const double r1 = random.rnd();
    const double r2 = random.rnd();
    addEffect(int16_t(o.xpos + intOf(70 * r1) + 36), int16_t(o.ypos + intOf(70 * r2) + 46),
              EffectType::kBigSparkle);
}

// It moves on three frames out of seven and changes heading on the seventh,
// pulled back towards home when more than 100 pixels away.
void Tumbrix::moveBeetle(Character& c) {
    LevelObject& o = objectOf(c);
    if (seventhFrame(c)) {
        int sx = c.speedx + randomStep(random);
        int sy = c.speedy + randomStep(random);
        if (o.xpos > c.auxx + 100) --sx;
        if (o.xpos < c.auxx - 100) ++sx;
        if (o.ypos > c.auxy + 100) --sy;
        if (o.ypos < c.auxy - 100) ++sy;
        c.speedx = clampSpeed(sx);
        c.speedy = clampSpeed(sy);
        o.status = int16_t(-o.status);
    }
    stepOnBeat(c, o);
    o.pic = beetlePicture(c.speedx, c.speedy, o.status);
}

// Balloons and bubble chicks bob about their height and wrap across the scene.
void Tumbrix::driftSprite(Character& c) {
    LevelObject& o = objectOf(c);
    if (seventhFrame(c)) {
        int sy = c.speedy + randomStep(random);
        if (o.ypos > c.auxy + 10) --sy;
        if (o.ypos < c.auxy - 10) ++sy;
        c.speedy = clampSpeed(sy);
    }
    stepOnBeat(c, o);
    if (o.xpos > 810) o.xpos = -50;
    if (o.xpos < -50) o.xpos = 810;
}

// A saucer crosses every frame and comes back at a new random height.
void Tumbrix::flySaucer(Character& c) {
    LevelObject& o = objectOf(c);
    if (seventhFrame(c)) o.status = int16_t(-o.status);
    o.xpos = int16_t(o.xpos + c.speedx);
    o.ypos = int16_t(o.ypos + c.speedy);
    auto reenter = [&](int16_t x) {
        o.xpos = x;
        o.ypos = int16_t(intOf(300 * random.rnd()));
        c.speedy = int16_t(intOf(3 * random.rnd()) - 1);
    };
    if (o.xpos >= 811) reenter(-50);
    if (o.xpos < -50) reenter(810);
    o.pic = o.status == 1 ? Pic::kSaucer : Pic::kSaucerOther;
}

}  // namespace tumbrix
