// Helpers for the tests of the characters that are not the sheep: a loaded
// level with a sound device (so a limited sound that played shows in its
// repeat counter), characters placed by hand, and a copy of the game's one
// random generator that foretells what the next draws will be.
#pragma once

#include <string>

#include "world/catalogue.h"
#include "world_fixture.h"

namespace tumbrix::testing {

inline HeadlessOptions soundOptions(uint32_t seed) {
    HeadlessOptions o;
    o.seed = seed;
    o.withMixer = true;
    return o;
}

// A level on the headless platform with sound, stepped one character pass
// at a time: the sheep stays where the test puts it.
struct NpcWorld : HeadlessGame {
    explicit NpcWorld(const std::string& text, uint32_t seed = 1)
        : HeadlessGame(soundOptions(seed), text) {
        game.startUp();
        game.LoadLevel(1);
    }

    void pass(int n = 1) {
        for (int i = 0; i < n; ++i) game.moveCharacters();
    }

    // A limited sound sets its repeat counter when it plays; nothing but the
    // frame loop counts it down, so between passes it tells what played.
    bool played(int id) const { return game.soundWait[size_t(id)] > 0; }
    void forgetSounds() { game.soundWait.fill(0); }

    // A character of any type, as the level selection's scene makes them.
    int addCharacter(int16_t mytype, int16_t pic, int16_t x, int16_t y, int16_t status = 1) {
        game.addCharacter(pic, status, mytype, x, y);
        return game.characterCount;
    }

    // Puts the sheep with its top-left corner at (x, y); small or not.
    void putSheep(int x, int y, bool small = false) {
        player().small = small ? 1 : 0;
        playerObject().pic = small ? Pic::kSmallSheep : Pic::kPlayer;
        playerObject().xpos = int16_t(x);
        playerObject().ypos = int16_t(y);
    }
};

// Draws exactly as the game will: a copy of its generator taken before the
// step under test.
struct Foretold {
    explicit Foretold(const Random& r) : random(r) {}
    double rnd() { return random.rnd(); }
    int below(int n) { return random.below(n); }
    bool chance(int n) { return below(n) == 1; }
    void skip(int n) {
        for (int i = 0; i < n; ++i) random.rnd();
    }
    Random random;
};

// How many numbers an effect of this type draws once it passes its guard
// (position, speeds, age): the foretelling must skip them too.
inline int drawsOfEffect(int effectType) {
    switch (effectType) {
        case 1:
        case 7:
            return 8 * 6;
        case 3:
        case 6:
        case 8:
            return 2;
        case 10:
            return 6 * 5;
        case 11:
        case 12:
            return 3;
        default:
            return 0;
    }
}

}  // namespace tumbrix::testing
