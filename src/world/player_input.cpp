// The sheep's keys: jump (or leave through the open exit), steer, restart,
// quit and the frame-rate display; also the countdown after the sheep died
// and a change of size a wand has ordered.
#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"
#include "world/contact.h"

namespace tumbrix {

bool Tumbrix::press_up() {
    return keys(numpadKeys ? key::kPad8 : key::kUp);
}
bool Tumbrix::press_down() {
    return keys(numpadKeys ? key::kPad2 : key::kDown);
}
bool Tumbrix::press_left() {
    return keys(numpadKeys ? key::kPad4 : key::kLeft);
}
bool Tumbrix::press_right() {
    return keys(numpadKeys ? key::kPad6 : key::kRight);
}

void Tumbrix::handlePlayerInput() {
    Character& p = characters[0];
    LevelObject& o = playerObject();
    readKeyboard();
    if (keys(key::kEsc)) {
        playing = kFalse;
        endReason = EndReason::kBackToMenu;
    }
    if (o.active && p.facing == 0) {
        readJumpKey();
        if (press_left()) p.speedx = p.small == 1 ? -4 : -6;
        if (press_right()) p.speedx = p.small == 1 ? 4 : 6;
    } else if (!o.active) {
        deathTimer = int16_t(deathTimer - 1);
        if (deathTimer < 0) {
            playing = kFalse;
            endReason = EndReason::kRestart;
        }
    } else {
        changeSize(p.facing);
    }
    if (keys(key::kR)) {
        playing = kFalse;
        endReason = EndReason::kRestart;
    }
    readF1();
}

// A jump starts only on a fresh press, and only from the ground; on the
// ground inside the open exit the press completes the level instead.
void Tumbrix::readJumpKey() {
    Character& p = characters[0];
    if (!press_up()) {
        upHeld = false;
        return;
    }
    if (upHeld) return;
    upHeld = true;
    if (!test(p, Dir::kBottom, Act::kNone)) return;
    touched = Touched::kNothing;
    test(p, Dir::kOverlap, Act::kFindExit);
    if (touched == Touched::kExit && chicksEaten >= chicksNeeded) {
        playing = kFalse;
        endReason = EndReason::kCompleted;
        return;
    }
    const bool small = p.small == 1;
    p.speedy = small ? -12 : -16;
    // The bleat (or, in reverse mode, the cheep) by size: sound, lowest
    // pitch and the pitch's spread.
    struct JumpSound {
        int16_t id;
        int32_t lowest, spread;
    };
    constexpr JumpSound kSounds[2][2] = {
        {{Sound::kBleat, 9000, 1001}, {Sound::kCheep, 5000, 2001}},
        {{Sound::kBleat, 14000, 1001}, {Sound::kCheep, 10000, 10001}}};
    const JumpSound& j = kSounds[small ? 1 : 0][reverseMode ? 1 : 0];
    playSound(j.id, intOf(random.rnd() * j.spread + j.lowest), kFalse, 0);
}

// The 30-pixel shift keeps the centre of the 80 x 80 sheep and the 20 x 20
// small sheep in place.
void Tumbrix::changeSize(int16_t order) {
    Character& p = characters[0];
    LevelObject& o = playerObject();
    auto puffs = [&] {
        const int16_t x = o.xpos, y = o.ypos;
        addEffect(int16_t(x + 10), int16_t(y + 10), EffectType::kWool);
        addEffect(int16_t(x + 10), int16_t(y + 50), EffectType::kWool);
        addEffect(int16_t(x + 50), int16_t(y + 50), EffectType::kWool);
        addEffect(int16_t(x + 50), int16_t(y + 10), EffectType::kWool);
    };
    if (order == 1) {
        p.facing = 0;
        puffs();
        playSound(Sound::kThunk, 22000, kFalse, 0);
        p.small = 1;
        o.pic = Pic::kSmallSheep;
        o.xpos = int16_t(o.xpos + 30);
        o.ypos = int16_t(o.ypos + 30);
    } else if (order == -1) {
        p.facing = 0;
        playSound(Sound::kThunk, 22000, kFalse, 0);
        p.small = 0;
        o.pic = Pic::kPlayer;
        o.xpos = int16_t(o.xpos - 30);
        o.ypos = int16_t(o.ypos - 30);
        puffs();
    }
}

void Tumbrix::readF1() {
    if (keys(key::kF1)) {
        if (!f1Held) showFps = showFps ? kFalse : kTrue;
        f1Held = true;
    } else {
        f1Held = false;
    }
}

}  // namespace tumbrix
