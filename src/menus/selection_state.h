// What the level selection keeps from one visit to the next: the list of
// levels with their states, the highlighted level, the difficulty meter, and
// whether the win picture is showing. Only the level selection and its
// renderer look at it, so it stays out of the game class.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level/world_tables.h"

namespace tumbrix {

struct SelectionState {
    // The states of a level in the list.
    static constexpr int16_t kLevelCompleted = 1, kLevelOpen = 2, kLevelLocked = 3;
    // One line of the level-selection list.
    struct LevelEntry {
        int16_t number = 0;
        std::string name;
        int16_t state = kLevelLocked;
        int16_t indent = 30;
        int16_t ypos = 0;
        int16_t hop = 0;
        int16_t selected = kFalse;
        int16_t difficulty = 0;
        std::string timeText;
        int16_t chicks = 0;
    };

    std::array<LevelEntry, 101> levelList;  // 1..levelCount
    int16_t levelCount = 0;
    int16_t selectedLevel = 1;
    int16_t difficultyMeter = 100;
    int16_t winShown = kFalse;
};

}  // namespace tumbrix
