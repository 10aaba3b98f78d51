// How many levels the game ships, for every part that walks them all: the
// save file's records, the level selection's list, the thumbnails and the
// run of levels. The credits level is played after the last one.
#pragma once

namespace tumbrix {

inline constexpr int kLevelCount = 50;
inline constexpr int kCreditsLevel = 99;

}  // namespace tumbrix
