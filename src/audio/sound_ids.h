// Sounds and music by what the game plays them for. The numbers are the
// sound ids the sound table loads (1 to 21); two ids may share one recording
// (the bump and the sheep's spring jump), yet keep their own repeat limits.
#pragma once

#include <cstdint>

namespace tumbrix {

namespace Sound {
inline constexpr int16_t kBumpJump = 1;    // a chick, egg or spring thrown up by a spring
inline constexpr int16_t kCheep = 2;       // a chick's hop; the small or reverse sheep's jump
inline constexpr int16_t kPop = 3;         // a chick eaten, the small sheep caught; the logo
inline constexpr int16_t kBleat = 4;       // the sheep's jump; a chick's hop in reverse mode
inline constexpr int16_t kBurp = 6;        // one chick more than needed
inline constexpr int16_t kSpringJump = 7;  // the sheep thrown up by a spring
inline constexpr int16_t kBuzzer = 8;      // a locked level chosen
inline constexpr int16_t kSqueak = 10;     // a menu move; the result panel's chick count
inline constexpr int16_t kSign = 11;       // walking up to a sign
inline constexpr int16_t kThunk = 12;      // the sheep changing size
inline constexpr int16_t kChimeUp = 13;    // the small wand flying to the sheep
inline constexpr int16_t kChimeDown = 14;  // the big wand flying to the sheep
inline constexpr int16_t kBeep = 15;       // a setting changed; the result panel's lines
inline constexpr int16_t kBeepHigh = 16;   // a new best on the result panel
inline constexpr int16_t kMessage = 17;    // the result panel's news
inline constexpr int16_t kSwitch = 18;     // the switch touched
inline constexpr int16_t kToggle = 19;     // the gate panels cycling
inline constexpr int16_t kFanfare = 21;    // the whole game won
}  // namespace Sound

// The three long tracks, played one at a time on the music copy.
namespace Music {
inline constexpr int16_t kSelection = 5;
inline constexpr int16_t kLevelRun = 9;
inline constexpr int16_t kTitle = 20;
}  // namespace Music

}  // namespace tumbrix
