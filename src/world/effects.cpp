// Visual effects: feathers, wool, eggshell halves, snore letters, wind
// streaks, sparkles, particles and eyes. They only show; nothing in the game
// reads them. The table stays packed, so a new effect is always appended.
#include <algorithm>

#include "shell/numbers.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

// Room for the largest burst (8) is kept below the table's 1000 slots.
constexpr int16_t kEffectRoom = 950;

enum class Guard { kView, kWide, kCount };

Guard guardOf(int16_t effectType) {
    switch (effectType) {
        case 2:
            return Guard::kCount;
        case 10:
        case 11:
        case 12:
            return Guard::kWide;
        default:
            return Guard::kView;
    }
}

// Turns a sway step around at the edges of its swing.
int16_t turnedSway(int16_t sway, int16_t speedx, int16_t limit) {
    if (speedx < -limit) return 1;
    if (speedx > limit) return -1;
    return sway;
}

int16_t otherOf(int16_t pic, int16_t a, int16_t b) {
    return pic == a ? b : a;
}

}  // namespace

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
        Effect& e = newEffect(1, pic, fx, fy);
        e.sway = int16_t((intOf(random.rnd() * 2 + 1) - 1.5) * 2);
        e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
        e.speedy = int16_t(intOf(random.rnd() * 6 - 5));
        e.age = int16_t(intOf(random.rnd() * 41));
    }
}

void Tumbrix::addEffect(int16_t effectx, int16_t effecty, int16_t effectType) {
    if (effectCount > kEffectRoom) return;
    const int x = effectx, y = effecty;
    const Guard guard = guardOf(effectType);
    const int margin = guard == Guard::kWide ? 40 : 0;
    if (guard != Guard::kCount && (x < scrollx - margin || x > scrollx + 800 + margin ||
                                   y < scrolly - margin || y > scrolly + 600 + margin))
        return;

    switch (effectType) {
        case 1:
            addFeathers(effectx, effecty, reverseMode ? 70 : 17);
            break;
        case 7:
            addFeathers(effectx, effecty, reverseMode ? 17 : 70);
            break;
        case 2:  // the two halves of an eggshell
            for (int half = 0; half < 2; ++half) {
                Effect& e = newEffect(2, int16_t(22 + half), x + 21 * half, y);
                e.speedx = int16_t(half == 0 ? -1 : 1);
                e.speedy = -8;
                e.age = 1;
            }
            break;
        case 3: {  // a snore letter rising from a sleeping chick
            const int32_t zx = x + intOf(random.rnd() * 10) + 3;
            Effect& e = newEffect(3, 31, zx, y);
            e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
            e.speedy = -1;
            e.age = 1;
            break;
        }
        case 4:
        case 5: {  // wind streaks
            Effect& e = newEffect(4, 33, x, y);
            e.speedx = int16_t(effectType == 4 ? -10 : 10);
            e.speedy = 0;
            e.age = 1;
            break;
        }
        case 6: {  // sparkle of the open exit and of the big wand
            Effect& e = newEffect(5, 45, x, y);
            e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
            e.speedy = -1;
            e.age = int16_t(intOf(random.rnd() * 21));
            break;
        }
        case 8: {  // sparkle of the small wand
            Effect& e = newEffect(6, 85, x, y);
            e.speedx = int16_t(intOf(random.rnd() * 5 - 2));
            e.speedy = -1;
            e.age = int16_t(intOf(random.rnd() * 11));
            break;
        }
        case 10:  // particles of a metal block that goes
            for (int n = 0; n < 6; ++n) {
                const int32_t px = x + intOf(random.rnd() * 16);
                const int32_t py = y + intOf(random.rnd() * 16);
                Effect& e = newEffect(10, 97, px, py);
                e.speedx = int16_t(intOf(random.rnd() * 7 - 3));
                e.speedy = int16_t(intOf(random.rnd() * 6 - 5));
                e.age = int16_t(intOf(random.rnd() * 3));
            }
            break;
        case 11: {  // the switch's glitter
            const int32_t gx = x + intOf(random.rnd() * 63);
            const int32_t gy = y + intOf(random.rnd() * 30) + 7;
            Effect& e = newEffect(11, 98, gx, gy);
            e.speedy = int16_t(intOf(random.rnd() * 3) - 1);
            e.age = 1;
            break;
        }
        case 12: {  // a pair of eyes in a dark hollow, on a slant
            const int32_t x1 = x + intOf(random.rnd() * 25) + 20;
            const int32_t y1 = round32(intOf(random.rnd() * 30) + y - (x1 - x) / 2.0 + 40);
            Effect& e = newEffect(12, 112, x1 - 5, y1 - 7);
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
        case 1:  // feathers drift down, swaying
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
        case 2:  // shell halves fall
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos + e.speedy);
            if (e.speedy < 20) e.speedy = int16_t(e.speedy + 1);
            retired = ++e.age > 50;
            break;
        case 3:  // the snore letter rises, swaying
            if (e.age % 2 == 0) {
                e.xpos = int16_t(e.xpos + e.speedx);
                e.ypos = int16_t(e.ypos - 1);
                e.speedx = int16_t(e.speedx + e.speedy);
                e.speedy = turnedSway(e.speedy, e.speedx, 3);
            }
            retired = ++e.age > 50;
            break;
        case 4:
            retired = ++e.age > 10;
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos + e.speedy);
            break;
        case 5:
        case 6: {  // sparkles rise, swaying and twinkling
            const bool big = e.kind == 5;
            ++e.age;
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos - 1);
            e.speedx = int16_t(e.speedx + e.speedy);
            e.speedy = turnedSway(e.speedy, e.speedx, big ? 3 : 2);
            e.pic = big ? otherOf(e.pic, 45, 46) : otherOf(e.pic, 85, 86);
            retired = e.age > (big ? 40 : 20);
            break;
        }
        case 10:
            if (e.age % 2 == 0) e.speedy = int16_t(e.speedy + 1);
            e.xpos = int16_t(e.xpos + e.speedx);
            e.ypos = int16_t(e.ypos + e.speedy);
            retired = ++e.age > 20;
            break;
        case 11: {
            e.ypos = int16_t(e.ypos + e.speedy);
            ++e.age;
            constexpr int16_t kGlitter[] = {98, 99, 100, 99, 98};
            if (e.age >= 0 && e.age < 20) e.pic = kGlitter[e.age / 4];
            retired = e.age >= 20;
            break;
        }
        case 12:
            retired = ++e.age == 150;
            break;
        default:
            break;
    }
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
    auto first = effects.begin() + 1;
    auto last =
        std::remove_if(first, first + effectCount, [](const Effect& e) { return e.active == 0; });
    effectCount = int16_t(last - first);
}

}  // namespace tumbrix
