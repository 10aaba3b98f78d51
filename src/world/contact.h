// The words of the world's one contact test: which edge of the mover is
// tested, what a meeting does, and what the special objects report back
// through `touched`. Every mover (the sheep and each character) asks with
// these, so a call reads as "land on what is under me".
#pragma once

#include <cstdint>

namespace tumbrix {

// The mover's edge that is tested; edges are inclusive, the overlap strict.
namespace Dir {
inline constexpr int16_t kTop = 1;
inline constexpr int16_t kLeft = 2;
inline constexpr int16_t kRight = 3;
inline constexpr int16_t kBottom = 4;
inline constexpr int16_t kOverlap = 5;
}  // namespace Dir

// What a meeting does to the mover, the moving character or the other object.
namespace Act {
inline constexpr int16_t kNone = 0;  // only ask whether anything is there
inline constexpr int16_t kLand = 1;
inline constexpr int16_t kBumpHead = 2;
inline constexpr int16_t kBlockedLeft = 3;
inline constexpr int16_t kBlockedRight = 4;
inline constexpr int16_t kBounce = 5;  // land and spring back at three quarters speed
inline constexpr int16_t kMakeJump = 6;
inline constexpr int16_t kFindAirStream = 7;
inline constexpr int16_t kFindExit = 8;
inline constexpr int16_t kFindSwitch = 40;
inline constexpr int16_t kFindSign = 99;
}  // namespace Act

// What the finding actions leave in `touched`; a sign leaves its own object
// number instead, so any value above nothing is "something found".
namespace Touched {
inline constexpr int16_t kNothing = 0;
inline constexpr int16_t kExit = 8;
inline constexpr int16_t kAirLeft = 9;
inline constexpr int16_t kAirRight = 10;
inline constexpr int16_t kSwitch = 40;
}  // namespace Touched

}  // namespace tumbrix
