// The one contact test of the world and what each contact does: stop and
// place the mover, bounce it, make the other jump, report special objects
// through `touched`, and the sheep meeting a chick.
#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"
#include "world/contact.h"

namespace tumbrix {

// Edge tests are inclusive, so a mover resting on a block is found by its
// bottom edge; the overlap test is strict, so touching is not overlapping.
bool Tumbrix::boxesMeet(const LevelObject& m, const LevelObject& t, int16_t direction) const {
    const int32_t mx = m.xpos, my = m.ypos, mw = picWidth(m), mh = picHeight(m);
    const int32_t tx = t.xpos, ty = t.ypos, tw = picWidth(t), th = picHeight(t);
    const bool across = mx < tx + tw && tx < mx + mw;
    const bool upDown = my < ty + th && ty < my + mh;
    switch (direction) {
        case Dir::kTop:
            return across && ty <= my && my <= ty + th;
        case Dir::kLeft:
            return upDown && tx <= mx && mx <= tx + tw;
        case Dir::kRight:
            return upDown && tx <= mx + mw && mx + mw <= tx + tw;
        case Dir::kBottom:
            return across && ty <= my + mh && my + mh <= ty + th;
        case Dir::kOverlap:
            return across && upDown;
        default:
            return false;
    }
}

// Every object of the list is examined, also after a hit: one call can act
// on several objects, in list order.
bool Tumbrix::checkCollision(int16_t tmpObj, const CloseList& list, int16_t size, int16_t direction,
                             int16_t action) {
    bool result = false;
    for (int i = 1; i <= size; ++i) {
        const int16_t t = list[size_t(i)];
        if (!objects[size_t(t)].active) continue;
        if (!boxesMeet(objects[size_t(tmpObj)], objects[size_t(t)], direction)) continue;
        if (performAction(action, tmpObj, t, direction)) result = true;
    }
    return result;
}

bool Tumbrix::performAction(int16_t action, int16_t tmpObj, int16_t tmp, int16_t direction) {
    LevelObject& m = objects[size_t(tmpObj)];
    LevelObject& t = objects[size_t(tmp)];
    // Special objects answer only the test made for them.
    if (action != Act::kFindSign && t.mytype == Type::kSign) return false;
    if (t.mytype == Type::kBeetle || t.mytype == Type::kBigWand || t.mytype == Type::kSmallWand)
        return false;
    if (action != Act::kFindExit && t.mytype == Type::kExit) return false;
    if (action != Act::kFindAirStream &&
        (t.mytype == Type::kAirLeft || t.mytype == Type::kAirRight))
        return false;
    if (action != Act::kFindSwitch && t.mytype == Type::kSwitch) return false;

    if (moverIndex == 0) {
        if (t.mytype == Type::kChick) {
            playerMeetsChick(m, t);
            return false;
        }
        const bool small = characters[0].small == 1;
        if (t.mytype == Type::kEgg) {
            if (direction == Dir::kLeft)
                t.hitSide = 2;
            else if (direction == Dir::kRight)
                t.hitSide = 1;
            else if (direction == Dir::kBottom && !small)
                t.hitSide = 3;
        } else if (t.mytype == Type::kSpring) {
            if (direction == Dir::kLeft)
                t.hitSide = 2;
            else if (direction == Dir::kRight)
                t.hitSide = 1;
        }
    }
    if (m.mytype == Type::kChick && t.mytype == Type::kPlayer) return false;  // chicks pass through
    return doAction(action, m, t, tmp);
}

// A normal sheep eats the chick; a small one is caught by it.
void Tumbrix::playerMeetsChick(LevelObject& m, LevelObject& t) {
    if (characters[0].small == 1) {
        if (t.active && m.active) {
            addEffect(m.xpos, m.ypos, EffectType::kWool);
            playSound(Sound::kPop, intOf(random.rnd() * 1001) + 11000, kTrue, 0);
            m.active = kFalse;
            deathTimer = 50;
        }
        return;
    }
    if (!t.active) return;
    addEffect(t.xpos, t.ypos, EffectType::kFeathers);
    // One more than needed is a burp; the rest pop.
    if (chicksEaten == chicksNeeded)
        playSound(Sound::kBurp, 22000, kTrue, 0);
    else
        playSound(Sound::kPop, intOf(random.rnd() * 1001) + 11000, kTrue, 0);
    counterY = 0;
    chicksEaten = int16_t(chicksEaten + 1);
    counterSpeed = -10;
    t.active = kFalse;
}

bool Tumbrix::doAction(int16_t action, LevelObject& m, LevelObject& t, int16_t tmp) {
    Character& c = characters[size_t(moverIndex)];
    const int32_t mw = picWidth(m), mh = picHeight(m), tw = picWidth(t), th = picHeight(t);
    switch (action) {
        case Act::kLand:
            c.speedy = 0;
            if (t.ypos - mh < m.ypos) m.ypos = int16_t(t.ypos - mh);
            break;
        case Act::kBumpHead:
            c.speedy = 0;
            if (t.ypos + th > m.ypos) m.ypos = int16_t(t.ypos + th);
            break;
        case Act::kBlockedLeft:
            c.pace = 0;
            c.speedx = 0;
            if (t.xpos + tw > m.xpos) m.xpos = int16_t(t.xpos + tw);
            break;
        case Act::kBlockedRight:
            c.pace = 0;
            c.speedx = 0;
            if (t.xpos - mw < m.xpos) m.xpos = int16_t(t.xpos - mw);
            break;
        case Act::kBounce:
            if (c.speedy > 0) c.speedy = int16_t(-round16(c.speedy * 0.75));
            if (t.ypos - mh < m.ypos) m.ypos = int16_t(t.ypos - mh);
            break;
        case Act::kMakeJump:
            t.doJump = kTrue;
            break;
        case Act::kFindAirStream:
            if (t.mytype == Type::kAirLeft)
                touched = Touched::kAirLeft;
            else if (t.mytype == Type::kAirRight)
                touched = Touched::kAirRight;
            break;
        case Act::kFindExit:
            touched = Touched::kExit;
            break;
        case Act::kFindSwitch:
            if (t.mytype == Type::kSwitch) touched = Touched::kSwitch;
            break;
        case Act::kFindSign:
            if (t.mytype == Type::kSign) touched = tmp;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace tumbrix
