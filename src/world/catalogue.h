// Every kind of thing in a level, by number. Two numberings exist and are
// kept apart on purpose:
//   Code::  the first number of an object line in a level text; the loader
//           turns each one into objects, characters and decorations;
//   Type::  the `mytype` of an object at run time, which collisions,
//           behaviours and drawing look at. Several codes give one type
//           (grass, earth, metal and gate blocks are all Type::kBlock), some
//           give another number (Code::kBigWand makes Type::kBigWand, 83),
//           and a few types only live in the level selection's scene.
// Pic:: names the pictures the loader and the behaviours pick by hand;
// EffectType and EffectKind the visual effects.
#pragma once

#include <cstdint>

namespace tumbrix {

namespace Code {
inline constexpr int16_t kEnd = 0;  // terminator: nothing after it is read
inline constexpr int16_t kGrassBlock = 1;
inline constexpr int16_t kPlayer = 2;
inline constexpr int16_t kChick = 3;
inline constexpr int16_t kAppleTree = 4;
inline constexpr int16_t kEgg = 5;
inline constexpr int16_t kEarthBlock = 6;
inline constexpr int16_t kSleepingChick = 7;
inline constexpr int16_t kSpring = 8;
inline constexpr int16_t kAirLeft = 9;
inline constexpr int16_t kAirRight = 10;
inline constexpr int16_t kFanA = 11;
inline constexpr int16_t kFanB = 12;
inline constexpr int16_t kArrowA = 13;  // four wooden arrow signposts, 13 to 16
inline constexpr int16_t kArrowB = 14;
inline constexpr int16_t kArrowC = 15;
inline constexpr int16_t kArrowD = 16;
inline constexpr int16_t kExit = 17;
inline constexpr int16_t kFence = 18;
inline constexpr int16_t kFlower = 19;
inline constexpr int16_t kBeetle = 20;
inline constexpr int16_t kDarkEarth = 21;
inline constexpr int16_t kBigWand = 22;
inline constexpr int16_t kSmallWand = 23;
inline constexpr int16_t kMetalBlock = 24;
inline constexpr int16_t kGate = 25;
inline constexpr int16_t kSwitch = 26;
inline constexpr int16_t kHollow = 27;
inline constexpr int16_t kCornerA = 28;
inline constexpr int16_t kCornerB = 29;
inline constexpr int16_t kSign = 99;  // the next line of the text is its text
}  // namespace Code

namespace Type {
inline constexpr int16_t kBlock = 1;  // solid scenery
inline constexpr int16_t kPlayer = 2;
inline constexpr int16_t kChick = 3;
inline constexpr int16_t kEgg = 5;
inline constexpr int16_t kSpring = 8;
inline constexpr int16_t kAirLeft = 9;
inline constexpr int16_t kAirRight = 10;
inline constexpr int16_t kFanA = 11;
inline constexpr int16_t kFanB = 12;
inline constexpr int16_t kExit = 17;
inline constexpr int16_t kBeetle = 20;
inline constexpr int16_t kBalloon = 21;  // level-selection scene only
inline constexpr int16_t kSaucer = 22;   // level-selection scene only
inline constexpr int16_t kBigWand = 83;
inline constexpr int16_t kSmallWand = 84;
inline constexpr int16_t kSwitch = 96;
inline constexpr int16_t kSign = 99;  // status: the sign number, index into signTexts
inline constexpr int16_t kHollow = 101;
inline constexpr int16_t kBubbleChick = 161;  // level-selection scene only
}  // namespace Type

// The chick's status: 2 while it sleeps, 0 once it has woken, 1 for a chick
// that was awake from the start.
namespace ChickStatus {
inline constexpr int16_t kWoken = 0;
inline constexpr int16_t kAwake = 1;
inline constexpr int16_t kAsleep = 2;
}  // namespace ChickStatus

namespace Pic {
inline constexpr int16_t kPlayer = 1;           // the sheep, 80 x 80
inline constexpr int16_t kSmallSheep = 65;      // 20 x 20; also the reverse-mode chick
inline constexpr int16_t kPlayerReverse = 115;  // reverse mode: the chick plays the sheep
inline constexpr int16_t kGrassBlock = 7;
inline constexpr int16_t kChick = 11;  // 11, 12, 13 facing -1; 14, 15, 16 facing +1
inline constexpr int16_t kChickRightFirst = 14;
inline constexpr int16_t kAppleTree = 18;
inline constexpr int16_t kEgg = 19;         // still
inline constexpr int16_t kEggWobbleA = 20;  // wobbling one way
inline constexpr int16_t kEggWobbleB = 21;  // and the other
inline constexpr int16_t kEarthBlock = 26;
inline constexpr int16_t kGrassStrip = 27;   // drawn 17 pixels above a grass block
inline constexpr int16_t kChickAsleep = 28;  // 28 to 30: three breathing frames
inline constexpr int16_t kSpring = 32;
inline constexpr int16_t kInvisible = 35;  // never drawn: air, exit, switch, sign
inline constexpr int16_t kFanA = 36;       // 36, 38
inline constexpr int16_t kFanAOther = 38;
inline constexpr int16_t kFanB = 37;  // 37, 39
inline constexpr int16_t kFanBOther = 39;
inline constexpr int16_t kArrowA = 40;  // arrow signposts 40 to 43
inline constexpr int16_t kArrowB = 41;
inline constexpr int16_t kArrowC = 42;
inline constexpr int16_t kArrowD = 43;
inline constexpr int16_t kExitArch = 47;  // flower arch 5 pixels above the exit
inline constexpr int16_t kFence = 48;
inline constexpr int16_t kFlower = 49;
inline constexpr int16_t kBeetle = 50;  // 50 to 57: four headings, two wing frames each
inline constexpr int16_t kBalloon = 58;
inline constexpr int16_t kSaucer = 59;  // 59, 60
inline constexpr int16_t kSaucerOther = 60;
inline constexpr int16_t kSignboard = 61;
inline constexpr int16_t kDarkEarth = 62;
inline constexpr int16_t kChickReverse =
    65;  // reverse mode at load; 66, 67 facing +1; 68, 69 facing -1
inline constexpr int16_t kChickReverseRightFirst = 66;
inline constexpr int16_t kChickReverseLeftFirst = 68;
inline constexpr int16_t kBigWand = 83;
inline constexpr int16_t kSmallWand = 84;
inline constexpr int16_t kMetalBlock = 93;
inline constexpr int16_t kGateClosed = 94;
inline constexpr int16_t kGateOpen = 95;
inline constexpr int16_t kHollow = 111;
inline constexpr int16_t kCornerA = 113;
inline constexpr int16_t kCornerB = 114;
inline constexpr int16_t kChickAsleepReverse = 121;
inline constexpr int16_t kBubbleChick = 130;
// The effects' pictures.
inline constexpr int16_t kFeather = 17;
inline constexpr int16_t kWoolTuft = 70;
inline constexpr int16_t kShellHalf = 22;  // 22 the left half, 23 the right
inline constexpr int16_t kSnoreLetter = 31;
inline constexpr int16_t kWindStreak = 33;
inline constexpr int16_t kBigSparkle = 45;  // twinkling between 45 and 46
inline constexpr int16_t kBigSparkleOther = 46;
inline constexpr int16_t kSmallSparkle = 85;  // and 86
inline constexpr int16_t kSmallSparkleOther = 86;
inline constexpr int16_t kParticle = 97;
inline constexpr int16_t kGlitter = 98;  // 98 to 100 and back
inline constexpr int16_t kEyes = 112;
}  // namespace Pic

// What `addEffect` is asked for: each request makes one or more effects of
// a kind of its own (EffectKind), and some requests share a kind.
namespace EffectType {
inline constexpr int16_t kFeathers = 1;  // a chick eaten (wool in reverse mode)
inline constexpr int16_t kEggshell = 2;
inline constexpr int16_t kSnore = 3;
inline constexpr int16_t kWindLeft = 4;
inline constexpr int16_t kWindRight = 5;
inline constexpr int16_t kBigSparkle = 6;  // the open exit, the big wand
inline constexpr int16_t kWool = 7;        // the sheep caught or changing size
inline constexpr int16_t kSmallSparkle = 8;
inline constexpr int16_t kParticles = 10;  // a metal block that goes
inline constexpr int16_t kGlitter = 11;    // the switch
inline constexpr int16_t kEyes = 12;       // in a dark hollow
}  // namespace EffectType

// The `kind` of an effect in the table, which says how it moves.
namespace EffectKind {
inline constexpr int16_t kFlake = 1;  // a feather or a tuft of wool
inline constexpr int16_t kShellHalf = 2;
inline constexpr int16_t kSnoreLetter = 3;
inline constexpr int16_t kWindStreak = 4;
inline constexpr int16_t kBigSparkle = 5;
inline constexpr int16_t kSmallSparkle = 6;
inline constexpr int16_t kParticle = 10;
inline constexpr int16_t kGlitter = 11;
inline constexpr int16_t kEyes = 12;
}  // namespace EffectKind

}  // namespace tumbrix
