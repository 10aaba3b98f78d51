// The level selection: the list of fifty levels, which of them are open, the
// scene of creatures behind it that fills as levels are completed, and the
// win picture once every level is done.
#include <algorithm>

#include "audio/sound_ids.h"
#include "base/level_count.h"
#include "level/level_text.h"
#include "menus/menu_keys.h"
#include "menus/selection_state.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {

namespace {

// Completing this many levels opens one more level to try.
bool opensSlot(int completed) {
    // buildList tests the count right after each increment, so each of these values adds its slot
    // once per pass.
    return completed == 3 || completed == 10 || completed == 20 || completed == 30 ||
           completed == 40;
}

struct Creature {
    int16_t mytype, pic;
};
constexpr Creature kBeetle{Type::kBeetle, Pic::kBeetle}, kBalloon{Type::kBalloon, Pic::kBalloon},
    kSaucer{Type::kSaucer, Pic::kSaucer}, kBubble{Type::kBubbleChick, Pic::kBubbleChick};

// A key that acts once per press; keys held on arrival count as held.
struct Latch {
    // Starting as held keeps the key press that opened this screen from also choosing a level; the
    // key must be released first.
    bool held = true;
    bool pressed(bool down) {
        const bool fresh = down && !held;
        held = down;
        return fresh;
    }
};

// One visit to the screen: setUp fills g.selection and the scene, then run loops until readKeys
// ends it. The counters and latches last for this visit, while k is the caller's own variable and
// changes as the highlight moves.
class SelectionRun {
  public:
    SelectionRun(Tumbrix& game, int16_t& level) : g(game), k(level) {}
    int16_t run(bool scroll);

  private:
    void setUp(bool scroll);
    int buildList();
    void buildScene(int completed);
    void addCreature(const Creature& c);
    void hopPointers();
    void ease();
    // Reads the keys; true when the screen is to return `result`.
    bool readKeys();
    // The slider's resting place in pixels: 12 for level 1, 300 for level 25, 600 for level 50.
    int levelTarget() const { return int(k) * 600 / kLevelCount; }

    Tumbrix& g;
    int16_t& k;
    int16_t slider = 0;
    // Starting at 1 rather than 0 makes an arrow held on arrival wait out the repeat delay instead
    // of moving at once.
    int16_t upFrames = 1, downFrames = 1;
    Latch space, enter, padEnter, escape, w;
    int16_t result = 0;
};

int16_t SelectionRun::run(bool scroll) {
    setUp(scroll);
    for (int frame = 1;; ++frame) {
        // The pointers hop at half speed.
        if (frame % 2 == 0) hopPointers();
        for (int n = 1; n <= g.selection->levelCount; ++n)
            g.selection->levelList[size_t(n)].selected = kFalse;
        SelectionState::LevelEntry& current = g.selection->levelList[size_t(k)];
        // A pointer back at rest is launched again, so the highlighted one keeps hopping for as
        // long as it stays highlighted.
        if (current.indent == 30) current.hop = 5;
        current.selected = kTrue;
        ease();
        if (readKeys()) return result;
        // readKeys may have stepped k to 0 or past the last level. It must be back in range before
        // anything uses it as an index; the leaving path returns earlier and keeps its 0.
        k = std::clamp<int16_t>(k, 1, g.selection->levelCount);
        g.selection->selectedLevel = k;
        g.moveCharacters();
        g.bltLevelSelection(slider);
        g.waitOnce();
    }
}

// Needs k within the list, since k indexes it before any clamp. With `scroll` the view starts at
// level 1 and glides to k: 140 is that level's ypos of 540 less 400.
void SelectionRun::setUp(bool scroll) {
    slider = round16((scroll ? 1 : k) / double(kLevelCount) * 600);
    g.scrolly = 0;
    // The list comes first: the scroll position, the meter and the scene all depend on what it
    // fills in or counts.
    const int completed = buildList();
    g.scrolly = scroll ? 140 : int16_t(g.selection->levelList[size_t(k)].ypos - 400);
    g.playMusic(Music::kSelection, 0, kFalse);
    buildScene(completed);
    g.selection->selectedLevel = k;
    g.selection->difficultyMeter = int16_t(100 - 10 * g.selection->levelList[size_t(k)].difficulty);
    g.nextFrameTime = g.currentTick();
    g.selection->winShown = kFalse;
    if (!g.gameWon && completed == kLevelCount) {
        g.selection->winShown = kTrue;
        g.playSound(Sound::kFanfare, 22050, kFalse, 0);
    }
}

// Reads every level's header and record; returns the number completed.
int SelectionRun::buildList() {
    g.selection->levelCount = 0;
    g.validateSave();
    // Levels are visited in number order and each uncompleted one uses up a slot while any remain.
    // With levels 1, 2 and 4 completed, level 3 takes the first slot, level 4 is the third
    // completion and adds another, level 5 takes that, and level 6 is locked.
    int completed = 0, slots = 1;
    for (int16_t n = 1; n <= kLevelCount; ++n) {
        g.openLevelRes(n);
        g.inputLevelRes();
        SelectionState::LevelEntry& e = g.selection->levelList[size_t(n)];
        // Clears the pointer's hop and highlight from the last visit as well.
        e = {};
        e.name = withoutQuotes(g.lineField2);
        e.number = n;
        e.difficulty = levelNumber(g.lineField3).value_or(0);
        // Higher levels stand higher up: level 1 is at 540, level 50 at -1910.
        e.ypos = int16_t(590 - 50 * n);
        const LevelRecord record = g.save.readRecord(n);
        e.chicks = record.chicks;
        e.timeText = convertTime(record.time);
        if (record.marker == kCompletedMarker) {
            e.state = SelectionState::kLevelCompleted;
            if (opensSlot(++completed)) ++slots;
        } else if (slots > 0) {
            e.state = SelectionState::kLevelOpen;
            --slots;
        } else {
            e.state = SelectionState::kLevelLocked;
        }
        g.selection->levelCount = n;
    }
    return completed;
}

// More creatures join the scene as more levels are completed.
void SelectionRun::buildScene(int c) {
    // The scene uses the game's own object and character tables, so whatever they held is
    // discarded first.
    g.characterCount = 0;
    g.objectCount = 0;
    // At 20 completed there are 30 beetles and 5 balloons; at 50 there are 30 beetles, 15
    // balloons, 15 saucers and 5 bubbles.
    const int beetles = c <= 15 ? 2 * c : 30;
    const int balloons = std::clamp(c - 15, 0, 15);
    const int saucers = std::clamp(c - 30, 0, 15);
    const int bubbles = std::clamp(c - 45, 0, 5);
    for (int i = 0; i < beetles; ++i) addCreature(kBeetle);
    for (int i = 0; i < balloons; ++i) addCreature(kBalloon);
    for (int i = 0; i < saucers; ++i) addCreature(kSaucer);
    for (int i = 0; i < bubbles; ++i) addCreature(kBubble);
}

void SelectionRun::addCreature(const Creature& c) {
    auto rnd = [this](int n) { return int16_t(intOf(g.random.rnd() * n)); };
    const int16_t x = rnd(800);
    int16_t y = 0;
    // Heights are in the 800 x 1200 background picture: beetles start from 800 down, balloons from
    // 400, the others from the top.
    if (c.mytype == kBeetle.mytype)
        y = int16_t(rnd(400) + 800);
    else if (c.mytype == kBalloon.mytype)
        y = int16_t(rnd(500) + 400);
    else
        y = rnd(300);
    Character& ch = g.addCharacter(c.pic, 1, c.mytype, x, y);
    if (c.mytype == kBeetle.mytype) {
        ch.auxx = x;
        ch.auxy = y;
        return;
    }
    const int16_t speed = c.mytype == kSaucer.mytype ? 5 : 1;
    // The draw only picks the sign, so no creature reaching this line starts with zero speed.
    ch.speedx = rnd(2) == 1 ? speed : int16_t(-speed);
    if (c.mytype != kSaucer.mytype) ch.auxy = y;
}

// The pointer at the highlighted level hops sideways and falls back to rest.
void SelectionRun::hopPointers() {
    // All levels are stepped, not just the highlighted one, so a pointer left in mid-hop still
    // comes down. From 30 with hop 5 the indent runs 35, 39, 42, 44, 45, 45, 44, 42, 39, 35, 30.
    for (int n = 1; n <= g.selection->levelCount; ++n) {
        SelectionState::LevelEntry& e = g.selection->levelList[size_t(n)];
        if (e.hop == 0 && e.indent < 31) continue;
        e.indent = int16_t(e.indent + e.hop);
        --e.hop;
        if (e.indent < 30) {
            e.indent = 30;
            e.hop = 0;
        }
    }
}

void SelectionRun::ease() {
    const SelectionState::LevelEntry& e = g.selection->levelList[size_t(k)];
    const int meter = 100 - 10 * e.difficulty;
    g.selection->difficultyMeter =
        round16(g.selection->difficultyMeter + 0.5 * (meter - g.selection->difficultyMeter));
    // Rounding ends the glide slightly early: 4 pixels away, a tenth is 0.4 and the slider stays
    // put.
    slider = round16(slider + 0.1 * (levelTarget() - slider));
    g.scrolly = round16(g.scrolly + 0.1 * (e.ypos - 400 - g.scrolly));
}

bool SelectionRun::readKeys() {
    g.readKeyboard();
    // Every key's edge is taken each frame, so none may be skipped by a
    // short-circuit.
    const bool spacePressed = space.pressed(g.keys(key::kSpace));
    const bool enterPressed = enter.pressed(g.keys(key::kEnter));
    const bool padEnterPressed = padEnter.pressed(g.keys(key::kPadEnter));
    const bool select = spacePressed || enterPressed || padEnterPressed;
    const bool leave = escape.pressed(g.keys(key::kEsc));
    const bool winKey = w.pressed(g.keys(key::kW));
    // While the win picture shows, every other key is ignored, Esc included. Returning here also
    // keeps the press that dismisses it from starting a level.
    if (g.selection->winShown) {
        if (select) {
            g.markGameWon();
            g.selection->winShown = kFalse;
        }
        return false;
    }
    if (select) {
        if (g.selection->levelList[size_t(k)].state != SelectionState::kLevelLocked) {
            result = k;
            return true;
        }
        g.playSound(Sound::kBuzzer, 11050, kFalse, 0);
    }
    if (leave) {
        // Leaving also zeroes the caller's level, so it needs a valid number again before the next
        // visit.
        k = 0;
        result = 0;
        return true;
    }
    // Level numbers grow upwards on the screen, so Home means the last level and Up adds one.
    if (g.keys(key::kHome)) k = g.selection->levelCount;
    if (g.keys(key::kEnd)) k = 1;
    if (repeatPress(g.press_up_title(), upFrames)) ++k;
    if (repeatPress(g.press_down_title(), downFrames)) --k;
    // Stops the 16-bit counters from overflowing under a long hold; 500 is still above the repeat
    // threshold of 20.
    capHold(upFrames);
    capHold(downFrames);
    if (winKey && g.gameWon) {
        g.selection->winShown = kTrue;
        g.playSound(Sound::kFanfare, 22050, kFalse, 0);
    }
    return false;
}

}  // namespace

// Returns the chosen level, or 0 when the player leaves.
int16_t Tumbrix::levelSelection(int16_t& k, bool scroll) {
    return SelectionRun(*this, k).run(scroll);
}

}  // namespace tumbrix
