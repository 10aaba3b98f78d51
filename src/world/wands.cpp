// Magic wands: the big one shrinks a normal sheep, the small one gives a
// small sheep its size back. A wand hovers at home, flies to a sheep that
// comes near, leaves its order on the player and glides home again.
#include <cmath>
#include <cstdlib>

#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {

namespace {

struct WandKind {
    int16_t reach;       // around its home, on each axis; also its leash
    int16_t answersTo;   // the player's `small` it acts on
    int16_t ox, oy;      // its target from the sheep's corner
    double glide;        // share of the remaining way covered per frame
    int16_t hoverLimit;  // hover speeds turn beyond this
    int16_t pickUpSound;
    int16_t order;    // 1 shrink, -1 grow back
    int16_t sparkle;  // effect type
};
constexpr WandKind kBigWand{100, 0, 32, 10, 0.3, 3, Sound::kChimeDown, 1, EffectType::kBigSparkle};
constexpr WandKind kSmallWand{50, 1, 10, 3, 0.2, 2, Sound::kChimeUp, -1, EffectType::kSmallSparkle};

void glideTowards(LevelObject& o, int tx, int ty, double k) {
    o.xpos = round16(o.xpos - (o.xpos - tx) * k);
    o.ypos = round16(o.ypos - (o.ypos - ty) * k);
}

bool within(int a, int b, int distance) {
    return std::abs(a - b) < distance;
}

// The orbit about its home: the position moves on every second frame, the
// speeds swing between their limits.
void hover(Character& c, LevelObject& o, int16_t limit) {
    c.facing = int16_t(c.facing + 1);
    if (c.facing <= 1) return;
    o.xpos = int16_t(o.xpos + c.speedx);
    o.ypos = int16_t(o.ypos + c.speedy);
    c.speedx = int16_t(c.speedx + c.auxx);
    c.speedy = int16_t(c.speedy + c.auxy);
    if (c.speedx > limit || c.speedx < -limit) c.auxx = int16_t(-c.auxx);
    if (c.speedy > limit || c.speedy < -limit) c.auxy = int16_t(-c.auxy);
    c.facing = 0;
}

}  // namespace

void Tumbrix::moveWand(Character& c) {
    LevelObject& o = objectOf(c);
    const LevelObject& p = playerObject();
    const WandKind& w = o.mytype == Type::kBigWand ? kBigWand : kSmallWand;
    // Nearness is measured from the wand's home, the leash from where it is.
    const double hx = c.startx + picWidth(o) / 2.0, hy = c.starty + picHeight(o) / 2.0;
    const bool near = std::fabs(hx - centreX(p)) < w.reach &&
                      std::fabs(hy - centreY(p)) < w.reach && characters[0].small == w.answersTo;
    const bool leashed = within(o.xpos, c.startx, w.reach) && within(o.ypos, c.starty, w.reach);
    if (!near || !leashed) {
        if (c.mode == 1) {  // coming home
            glideTowards(o, c.startx, c.starty, w.glide);
            if (within(o.ypos, c.starty, 3) && within(o.xpos, c.startx, 3)) {
                o.xpos = c.startx;
                o.ypos = c.starty;
                c.mode = 0;
            }
        } else if (c.mode == 0) {
            hover(c, o, w.hoverLimit);
        }
    } else {
        const int tx = p.xpos + w.ox, ty = p.ypos + w.oy;
        glideTowards(o, tx, ty, w.glide);
        if (c.mode == 0) {
            c.mode = 1;
            playSound(w.pickUpSound, 11000, kTrue, -1000);
        }
        if (within(o.ypos, ty, 3) && within(o.xpos, tx, 3)) characters[0].facing = w.order;
    }
    if (random.below(4) == 1) addEffect(o.xpos, o.ypos, w.sparkle);
}

}  // namespace tumbrix
