// The records of a level's world: objects, characters, decorations and
// effects. Every field is a signed 16-bit number; booleans are -1 (true) and
// 0 (false), and any non-zero value tests true.
#pragma once

#include <cstdint>

namespace tumbrix {

inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// Fixed table sizes; the level texts keep within them.
inline constexpr int kMaxObjects = 10000;     // objects 1..10000
inline constexpr int kMaxCharacters = 1000;   // characters 0..1000, 0 is the player
inline constexpr int kMaxDecorations = 1000;  // decorations 1..1000
inline constexpr int kMaxEffects = 1000;      // effects 1..1000
inline constexpr int kMaxSigns = 100;         // signTexts 1..100
inline constexpr int kMaxCloseObjects = 100;  // closeObjects 1..100

// Something in the world with a box: its position and the size of its picture.
struct LevelObject {
    int16_t mytype = 0;
    int16_t status = 0;
    int16_t pic = 0;
    int16_t xpos = 0;
    int16_t ypos = 0;
    int16_t active = 0;
    int16_t hitSide = 0;
    int16_t doJump = 0;
};

// What moves or acts every frame has one of these beside its object.
struct Character {
    int16_t numObject = 0;
    int16_t speedx = 0;
    int16_t speedy = 0;
    int16_t mode = 0;
    int16_t auxx = 0;
    int16_t auxy = 0;
    int16_t animCount = 0;
    int16_t facing = 0;
    int16_t pace = 0;
    int16_t small = 0;
    int16_t startx = 0;
    int16_t starty = 0;
};

// A picture that never moves or collides; front 1 is drawn over the world.
struct Decoration {
    int16_t pic = 0;
    int16_t xpos = 0;
    int16_t ypos = 0;
    int16_t front = 0;
};

// A short-lived picture with no influence on the game.
struct Effect {
    int16_t kind = 0;
    int16_t age = 0;
    int16_t pic = 0;
    int16_t xpos = 0;
    int16_t ypos = 0;
    int16_t active = 0;
    int16_t speedx = 0;
    int16_t speedy = 0;
    int16_t sway = 0;
};

}  // namespace tumbrix
