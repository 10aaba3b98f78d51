// Visual effects: feathers, wool, eggshell halves, snore letters, wind
// streaks, sparkles, particles and eyes. They only show; nothing in the game
// reads them. The table stays packed, so a new effect is always appended.
#include <algorithm>

#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {

namespace {

// Room for the largest burst (8) is kept below the table's 1000 slots.
constexpr int16_t kEffectRoom = 950;

// Chooses the position test in addEffect: kView takes spawn points within the 800 by 600 view,
// kWide allows 40 pixels more on each side, and kCount skips the position test so only the room
// check applies.
enum class Guard { kView, kWide, kCount };

Guard guardOf(int16_t effectType) {
    switch (effectType) {
        case EffectType::kEggshell:
            return Guard::kCount;
        case EffectType::kParticles:
        case EffectType::kGlitter:
        case EffectType::kEyes:
            return Guard::kWide;
        default:
            return Guard::kView;
    }
}

// Turns a sway step around at the edges of its swing.
int16_t turnedSway(int16_t sway, int16_t speedx, int16_t limit) {
    // The turn comes one step past the limit: with limit 3, speedx reaches 4, gets a step of -1,
    // and runs down to -4 before turning again. Between the limits the step is returned unchanged,
    // so a step of 0 would leave speedx as it is.
    if (speedx < -limit) return 1;
    if (speedx > limit) return -1;
    return sway;
}

int16_t otherOf(int16_t pic, int16_t a, int16_t b) {
    return pic == a ? b : a;
}

}  // namespace

// Slots count from 1, hence the increment before indexing. Nothing is bounds-checked here;
// addEffect has already made sure of the room. Only the fields set below are fresh, so the caller
// must set each speed, sway and age that moveEffect reads for this kind.
Effect& Tumbrix::newEffect(int16_t kind, int16_t pic, int32_t x, int32_t y) {
    Effect& e = effects[size_t(++effectCount)];
    e.kind = kind;
    e.pic = pic;
    e.xpos = int16_t(x);
    e.ypos = int16_t(y);
    e.active = kTrue;
    return e;
}

// Eight feathers (or tufts of wool) scattering from one point.
void Tumbrix::addFeathers(int16_t x, int16_t y, int16_t pic) {
    for (int n = 0; n < 8; ++n) {
        const int32_t fx = x + intOf(random.rnd() * 11 - 5);
        const int32_t fy = y + intOf(random.rnd() * 11 - 5);
        Effect& e = newEffect(EffectKind::kFlake, pic, fx, fy);
        // A draw of 1 gives (1 - 1.5) * 2 = -1 and a draw of 2 gives 1, so the sway starts to one
        // side or the other and not at 0.
        e.sway = int16_t((intOf(random.rnd() * 2 + 1) - 1.5) * 2);
        e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
        e.speedy = int16_t(intOf(random.rnd() * 6 - 5));
        // Staggered ages make the burst thin out gradually: a flake starting at 0 lasts 51 moves,
        // one starting at 40 only 11. Odd and even ages also move on alternate frames.
        e.age = int16_t(intOf(random.rnd() * 41));
    }
}

void Tumbrix::addEffect(int16_t effectx, int16_t effecty, int16_t effectType) {
    // A count of 950 still passes, and a burst of 8 then takes it to 958; from 951 on, requests
    // are silently dropped.
    if (effectCount > kEffectRoom) return;
    const int x = effectx, y = effecty;
    const Guard guard = guardOf(effectType);
    const int margin = guard == Guard::kWide ? 40 : 0;
    // Only the requested point is tested, and only now: with scrollx at 100, kView accepts x from
    // 100 to 900 and kWide from 60 to 940. Scattered pieces may start outside, and an effect that
    // leaves the view lives until its age runs out.
    if (guard != Guard::kCount && (x < scrollx - margin || x > scrollx + 800 + margin ||
                                   y < scrolly - margin || y > scrolly + 600 + margin))
        return;

    switch (effectType) {
        case EffectType::kFeathers:
            // Reverse mode swaps the two pictures, so feathers are shown as wool here and wool as
            // feathers below.
            addFeathers(effectx, effecty, reverseMode ? Pic::kWoolTuft : Pic::kFeather);
            break;
        case EffectType::kWool:
            addFeathers(effectx, effecty, reverseMode ? Pic::kFeather : Pic::kWoolTuft);
            break;
        case EffectType::kEggshell:
            for (int half = 0; half < 2; ++half) {
                // The second half uses the picture number right after kShellHalf and starts 21
                // pixels to the right, so the two pictures must stay adjacent in the catalogue.
                Effect& e = newEffect(EffectKind::kShellHalf, int16_t(Pic::kShellHalf + half),
                                      x + 21 * half, y);
                e.speedx = int16_t(half == 0 ? -1 : 1);
                e.speedy = -8;
                e.age = 1;
            }
            break;
        case EffectType::kSnore: {  // a letter rising from a sleeping chick
            const int32_t zx = x + intOf(random.rnd() * 10) + 3;
            Effect& e = newEffect(EffectKind::kSnoreLetter, Pic::kSnoreLetter, zx, y);
            e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
            // For letters and sparkles speedy is not a vertical speed but the sway step added to
            // speedx; the rise is a fixed pixel in moveEffect. It must not be 0, or the sway would
            // never begin.
            e.speedy = -1;
            e.age = 1;
            break;
        }
        case EffectType::kWindLeft:
        case EffectType::kWindRight: {
            Effect& e = newEffect(EffectKind::kWindStreak, Pic::kWindStreak, x, y);
            e.speedx = int16_t(effectType == EffectType::kWindLeft ? -10 : 10);
            e.speedy = 0;
            e.age = 1;
            break;
        }
        case EffectType::kBigSparkle: {
            Effect& e = newEffect(EffectKind::kBigSparkle, Pic::kBigSparkle, x, y);
            e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
            e.speedy = -1;
            e.age = int16_t(intOf(random.rnd() * 21));
            break;
        }
        case EffectType::kSmallSparkle: {
            Effect& e = newEffect(EffectKind::kSmallSparkle, Pic::kSmallSparkle, x, y);
            e.speedx = int16_t(intOf(random.rnd() * 5 - 2));
            e.speedy = -1;
            e.age = int16_t(intOf(random.rnd() * 11));
            break;
        }
        case EffectType::kParticles:
            for (int n = 0; n < 6; ++n) {
                const int32_t px = x + intOf(random.rnd() * 16);
                const int32_t py = y + intOf(random.rnd() * 16);
                Effect& e = newEffect(EffectKind::kParticle, Pic::kParticle, px, py);
                e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
                e.speedy = int16_t(intOf(random.rnd() * 6 - 5));
                e.age = int16_t(intOf(random.rnd() * 3));
            }
            break;
        case EffectType::kGlitter: {
            const int32_t gx = x + intOf(random.rnd() * 63);
            const int32_t gy = y + intOf(random.rnd() * 30) + 7;
            Effect& e = newEffect(EffectKind::kGlitter, Pic::kGlitter, gx, gy);
            // The speedx field is left unset because moveEffect moves glitter only vertically.
            e.speedy = int16_t(intOf(random.rnd() * 3) - 1);
            e.age = 1;
            break;
        }
        case EffectType::kEyes: {  // a pair of eyes, on a slant
            const int32_t x1 = x + intOf(random.rnd() * 25) + 20;
            // Every 2 pixels to the right raise the pair by 1: before the random part, an offset
            // of 20 gives y + 30 and one of 44 gives y + 18.
            const int32_t y1 = round32(intOf(random.rnd() * 30) + y - (x1 - x) / 2.0 + 40);
            Effect& e = newEffect(EffectKind::kEyes, Pic::kEyes, x1 - 5, y1 - 7);
            e.age = int16_t(intOf(random.rnd() * 100));
            break;
        }
        default:
            break;
    }
}

void Tumbrix::moveEffect(Effect& e) {
    bool retired = false;
    switch (e.kind) {
        case EffectKind::kFlake:  // feathers drift down, swaying
            // Flakes move on even ages only, at half the frame rate. A flake thrown up at -5 needs
            // six moves to reach a fall of 1; from the seventh on, the speed is held there and the
            // sway sets in.
            if (e.age % 2 == 0) {
                e.xpos = int16_t(e.xpos + e.speedx);
                e.ypos = int16_t(e.ypos + e.speedy);
                e.speedy = int16_t(e.speedy + 1);
                if (e.speedy > 1) {
                    e.speedy = 1;
                    e.speedx = int16_t(e.speedx + e.sway);
                    e.sway = turnedSway(e.sway, e.speedx, 3);
                }
            }
            retired = ++e.age > 50;
            break;
        case EffectKind::kShellHalf:  // shell halves fall
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos + e.speedy);
            // Starting at -8, a half first climbs 8 + 7 + ... + 1 = 36 pixels, then falls ever
            // faster up to 20 a frame.
            if (e.speedy < 20) e.speedy = int16_t(e.speedy + 1);
            retired = ++e.age > 50;
            break;
        case EffectKind::kSnoreLetter:  // the letter rises, swaying
            if (e.age % 2 == 0) {
                e.xpos = int16_t(e.xpos + e.speedx);
                e.ypos = int16_t(e.ypos - 1);
                e.speedx = int16_t(e.speedx + e.speedy);
                e.speedy = turnedSway(e.speedy, e.speedx, 3);
            }
            retired = ++e.age > 50;
            break;
        case EffectKind::kWindStreak:
            // The retiring call still moves the streak, so from age 1 it makes ten moves, 100
            // pixels in all.
            retired = ++e.age > 10;
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos + e.speedy);
            break;
        case EffectKind::kBigSparkle:
        case EffectKind::kSmallSparkle: {  // sparkles rise, swaying and twinkling
            const bool big = e.kind == EffectKind::kBigSparkle;
            ++e.age;
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos - 1);
            e.speedx = int16_t(e.speedx + e.speedy);
            e.speedy = turnedSway(e.speedy, e.speedx, big ? 3 : 2);
            e.pic = big ? otherOf(e.pic, Pic::kBigSparkle, Pic::kBigSparkleOther)
                        : otherOf(e.pic, Pic::kSmallSparkle, Pic::kSmallSparkleOther);
            retired = e.age > (big ? 40 : 20);
            break;
        }
        case EffectKind::kParticle:
            // Gravity acts on even ages only, so particles gain speed at half the rate of shell
            // halves.
            if (e.age % 2 == 0) e.speedy = int16_t(e.speedy + 1);
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos + e.speedy);
            retired = ++e.age > 20;
            break;
        case EffectKind::kGlitter: {
            e.ypos = int16_t(e.ypos + e.speedy);
            ++e.age;
            constexpr int16_t kGlitter[] = {Pic::kGlitter, 99, 100, 99, Pic::kGlitter};
            // Each picture covers four ages, and the age limit keeps the index at 19 / 4 = 4 or
            // less. At age 20 the last picture stays and the effect retires.
            if (e.age >= 0 && e.age < 20) e.pic = kGlitter[e.age / 4];
            retired = e.age >= 20;
            break;
        }
        case EffectKind::kEyes:
            // The equality test relies on a starting age below 150 and on one step per call.
            retired = ++e.age == 150;
            break;
        default:
            break;
    }
    // Retiring only marks the slot; packEffects closes the gap after the whole table has moved, so
    // indexes stay put during the loop in moveEffects.
    if (retired) e.active = kFalse;
}

void Tumbrix::moveEffects() {
    const int16_t count = effectCount;
    for (int i = 1; i <= count; ++i) {
        if (effects[size_t(i)].active) moveEffect(effects[size_t(i)]);
    }
    packEffects();
}

// Removes the retired effects, keeping the others in order.
void Tumbrix::packEffects() {
    // Slot 0 is skipped because effects count from 1. With five effects of which 2 and 4 retired,
    // 1, 3 and 5 move into slots 1 to 3 and the count becomes 3; the slots beyond keep leftovers
    // until newEffect reuses them.
    auto first = effects.begin() + 1;
    auto last =
        std::remove_if(first, first + effectCount, [](const Effect& e) { return e.active == 0; });
    effectCount = int16_t(last - first);
}

}  // namespace tumbrix
