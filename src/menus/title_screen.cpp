// The title screen: the entrance animation, the four menu items and the
// settings page, which stores the options when it is left.
#include <algorithm>

#include "audio/sound_ids.h"
#include "menus/menu_keys.h"
#include "menus/title_state.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

constexpr int kPlay = 1, kSettings = 2, kCredits = 3, kExit = 4;
constexpr int kClockRest = 1200;

// Sounds of the menu: a tick when the highlight moves, a ding when a value changes.
constexpr int16_t kMoveSound = Sound::kSqueak, kChangeSound = Sound::kBeep;
constexpr int32_t kMenuRate = 11000;

struct Wobble {
    int16_t step, direction;
};

// One call of the title screen: the state that lives only while it runs.
class TitleRun {
  public:
    explicit TitleRun(Tumbrix& game) : g(game) {}
    int16_t run();

  private:
    void moveEntrance();
    void wobbleSelected();
    void resetWobble();
    // Acts on a confirm key; true when the screen is to return `result`.
    bool confirm();
    void menuArrows();
    void settingsPage();
    // One frame of the settings page; false once it is left.
    bool settingsFrame();
    void settingsArrows();
    void changeLeft();
    void changeRight();
    void drawAndWait();
    bool confirmDown() const {
        return g.keys(key::kSpace) || g.keys(key::kEnter) || g.keys(key::kPadEnter);
    }
    bool leaveDown() const {
        return g.keys(key::kEsc) || g.keys(key::kEnter) || g.keys(key::kPadEnter);
    }
    bool sheepLanded() const { return mascotSpeed >= -1 && g.title->mascotY == 20; }

    Tumbrix& g;
    int16_t selected = kPlay;
    int16_t mascotSpeed = -40;
    std::array<Wobble, 5> wobble{};  // items 1..4
    int16_t upFrames = 1, downFrames = 1, leftFrames = 1, rightFrames = 1;
    bool enterLatch = true;  // keys held on arrival do nothing until released
    int16_t result = 0;
};

void resetTitleMembers(Tumbrix& g) {
    g.title->titleClock = 0;
    g.title->mascotY = 610;
    g.title->playX = -300;
    g.title->settingsX = 810;
    g.title->creditsX = -300;
    g.title->exitX = 850;
    g.title->playWobble = g.title->settingsWobble = g.title->creditsWobble = g.title->exitWobble =
        0;
    for (int16_t* x :
         {&g.title->sfxLineX, &g.title->musicLineX, &g.title->keysLineX, &g.title->reverseLineX})
        *x = 200;
    for (int16_t* y :
         {&g.title->sfxLineY, &g.title->musicLineY, &g.title->keysLineY, &g.title->reverseLineY})
        *y = 610;
}

}  // namespace

bool Tumbrix::press_up_title() const {
    return keys(key::kUp) || keys(key::kPad8);
}
bool Tumbrix::press_down_title() const {
    return keys(key::kDown) || keys(key::kPad2);
}
bool Tumbrix::press_left_title() const {
    return keys(key::kLeft) || keys(key::kPad4);
}
bool Tumbrix::press_right_title() const {
    return keys(key::kRight) || keys(key::kPad6);
}

// The title screen goes on where it was once the credits level ends.
void Tumbrix::playCredits() {
    LoadLevel(99);
    fadeInLevel();
    playLevel(99);
}

namespace {

void spawnFaller(Tumbrix& g, TitleState::Faller& f) {
    f.x = int16_t(intOf(g.random.rnd() * 850) - 25);
    f.y = -30;
    f.speed = int16_t(intOf(g.random.rnd() * 10) + 3);
    f.pic = int16_t(intOf(g.random.rnd() * 2) + (g.reverseMode ? 67 : 13));
}

void moveFallers(Tumbrix& g) {
    TitleState& t = *g.title;
    const int n = std::min<int>(t.eatenTotal, TitleState::kMaxFallers);
    for (int i = 1; i <= n; ++i) {
        TitleState::Faller& f = t.fallers[size_t(i)];
        f.y = int16_t(f.y + f.speed);
        if (f.y > 600) spawnFaller(g, f);
    }
}

}  // namespace

int16_t Tumbrix::TitleScreen() {
    resetTitleMembers(*this);
    TitleState& t = *title;
    t.eatenTotal = int16_t(chicksEatenSoFar());
    // At first the fallers are spread above the screen so they do not arrive as one.
    for (int i = 1; i <= std::min<int>(t.eatenTotal, TitleState::kMaxFallers); ++i) {
        TitleState::Faller& f = t.fallers[size_t(i)];
        spawnFaller(*this, f);
        f.y = int16_t(-intOf(random.rnd() * 100) - 30);
    }
    return TitleRun(*this).run();
}

namespace {

int16_t TitleRun::run() {
    resetWobble();
    for (;;) {
        moveFallers(g);
        moveEntrance();
        easeToward(g.title->sfxLineY, 610, 0.1);
        easeToward(g.title->musicLineY, 610, 0.1);
        easeToward(g.title->keysLineY, 610, 0.1);
        easeToward(g.title->reverseLineY, 610, 0.1);
        wobbleSelected();
        g.readKeyboard();
        if (!confirmDown()) {
            enterLatch = false;
        } else if (!enterLatch) {
            enterLatch = true;
            if (confirm()) return result;
        }
        menuArrows();
        drawAndWait();
    }
}

// The background and lettering rise, the sheep flies up and lands with a
// bounce, then the menu pictures slide in from both sides.
void TitleRun::moveEntrance() {
    if (g.title->titleClock < kClockRest) easeToward(g.title->titleClock, kClockRest, 0.05);
    if (g.title->titleClock > 900) {
        ++mascotSpeed;
        g.title->mascotY = int16_t(g.title->mascotY + mascotSpeed);
        if (mascotSpeed > 0 && g.title->mascotY > 20) {
            g.title->mascotY = 20;
            mascotSpeed = round16(-mascotSpeed / 2.0);
        }
    }
    if (g.title->titleClock > 1000) {
        easeToward(g.title->playX, 250, 0.1);
        easeToward(g.title->settingsX, 300, 0.1);
        easeToward(g.title->creditsX, 300, 0.1);
        easeToward(g.title->exitX, 300, 0.1);
    }
}

int16_t* wobbleValue(Tumbrix& g, int item) {
    switch (item) {
        case kPlay:
            return &g.title->playWobble;
        case kSettings:
            return &g.title->settingsWobble;
        case kCredits:
            return &g.title->creditsWobble;
        default:
            return &g.title->exitWobble;
    }
}

// PLAY bobs up and down, the small items sway sideways.
void TitleRun::wobbleSelected() {
    Wobble& w = wobble[size_t(selected)];
    const int limit = selected == kPlay ? 5 : 3;
    w.step = int16_t(w.step + w.direction);
    if (w.step > limit || w.step < -limit) w.direction = int16_t(-w.direction);
    int16_t* value = wobbleValue(g, selected);
    *value = int16_t(*value + w.step);
}

void TitleRun::resetWobble() {
    for (int item = kPlay; item <= kExit; ++item) {
        *wobbleValue(g, item) = 0;
        wobble[size_t(item)] = {int16_t(item == kPlay ? 0 : 2), 1};
    }
}

bool TitleRun::confirm() {
    switch (selected) {
        case kPlay:
            result = 1;
            return true;
        case kSettings:
            upFrames = downFrames = leftFrames = rightFrames = 1;
            // The page opens only once the sheep has come to rest.
            if (sheepLanded()) settingsPage();
            return false;
        case kCredits:
            g.playCredits();
            return false;
        default:
            result = 0;
            return true;
    }
}

void TitleRun::menuArrows() {
    if (repeatPress(g.press_up_title(), upFrames) && selected > kPlay) {
        --selected;
        resetWobble();
        g.playSound(kMoveSound, kMenuRate, kFalse, 0);
    }
    if (repeatPress(g.press_down_title(), downFrames) && selected < kExit) {
        ++selected;
        resetWobble();
        g.playSound(kMoveSound, kMenuRate, kFalse, 0);
    }
    capHold(upFrames);
    capHold(downFrames);
}

void TitleRun::drawAndWait() {
    // The renderer sees the clock a little behind, so the lettering trails the background.
    g.title->titleClock = int16_t(g.title->titleClock - 4);
    g.bltTitleScreen();
    g.title->titleClock = int16_t(g.title->titleClock + 4);
    g.waitOnce();
}

void TitleRun::settingsPage() {
    g.title->optionLine = 1;
    while (settingsFrame()) {
    }
}

bool TitleRun::settingsFrame() {
    easeToward(g.title->playX, -300, 0.1);
    easeToward(g.title->settingsX, 810, 0.1);
    easeToward(g.title->creditsX, -300, 0.1);
    easeToward(g.title->exitX, 850, 0.1);
    easeToward(g.title->sfxLineY, 400, 0.1);
    easeToward(g.title->musicLineY, 440, 0.1);
    easeToward(g.title->keysLineY, 480, 0.1);
    easeToward(g.title->reverseLineY, 520, 0.1);
    moveFallers(g);
    g.readKeyboard();
    if (!leaveDown()) {
        enterLatch = false;
    } else if (!enterLatch) {
        g.saveOptions();
        enterLatch = true;
        return false;
    }
    settingsArrows();
    drawAndWait();
    return true;
}

void TitleRun::settingsArrows() {
    if (repeatPress(g.press_up_title(), upFrames) && g.title->optionLine > 1) {
        --g.title->optionLine;
        g.playSound(kMoveSound, kMenuRate, kFalse, 0);
    }
    // The reverse mode line exists only once the game has been won.
    const int lastLine = g.gameWon ? 4 : 3;
    if (repeatPress(g.press_down_title(), downFrames) && g.title->optionLine < lastLine) {
        ++g.title->optionLine;
        g.playSound(kMoveSound, kMenuRate, kFalse, 0);
    }
    if (repeatPress(g.press_left_title(), leftFrames)) changeLeft();
    if (repeatPress(g.press_right_title(), rightFrames)) changeRight();
    for (int16_t* frames : {&upFrames, &downFrames, &leftFrames, &rightFrames}) capHold(*frames);
}

// The effects volume changes before the ding, so the ding is heard at the new volume.
void TitleRun::changeLeft() {
    if (g.title->optionLine == 2 && g.musicVolume > 0) {
        --g.musicVolume;
        g.setMusicVolume();
    } else if (g.title->optionLine == 1 && g.sfxVolume > 0) {
        --g.sfxVolume;
        g.playSound(kChangeSound, kMenuRate, kFalse, 0);
    } else if (g.title->optionLine == 4 && g.reverseMode) {
        g.reverseMode = kFalse;
        g.playSound(kChangeSound, kMenuRate, kFalse, 0);
    } else if (g.title->optionLine == 3 && g.numpadKeys) {
        g.numpadKeys = kFalse;
        g.playSound(kChangeSound, kMenuRate, kFalse, 0);
    }
}

void TitleRun::changeRight() {
    if (g.title->optionLine == 2 && g.musicVolume < 10) {
        ++g.musicVolume;
        g.setMusicVolume();
    } else if (g.title->optionLine == 1 && g.sfxVolume < 10) {
        ++g.sfxVolume;
        g.playSound(kChangeSound, kMenuRate, kFalse, 0);
    } else if (g.title->optionLine == 4 && !g.reverseMode) {
        g.reverseMode = kTrue;
        g.playSound(kChangeSound, kMenuRate, kFalse, 0);
    } else if (g.title->optionLine == 3 && !g.numpadKeys) {
        g.numpadKeys = kTrue;
        g.playSound(kChangeSound, kMenuRate, kFalse, 0);
    }
}

}  // namespace

}  // namespace tumbrix
