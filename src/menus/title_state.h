// What the title screen keeps from frame to frame and from one visit to the
// next: the chicks falling down it, its clock, and where each menu item and
// settings line stands on its way in. Only the title screen and its renderer
// look at it, so it stays out of the game class.
#pragma once

#include <cstdint>
#include <vector>

namespace tumbrix {

struct TitleState {
    // A chick falling down the title screen, one for every chick ever eaten.
    struct Faller {
        int16_t x = 0, y = 0, pic = 0, speed = 0;
    };
    static constexpr int kMaxFallers = 4000;

    int16_t eatenTotal = 0;
    std::vector<Faller> fallers = std::vector<Faller>(kMaxFallers + 1);  // 1..eatenTotal
    int16_t titleClock = 0;
    int16_t mascotY = 610;
    int16_t playX = -300, playWobble = 0;
    int16_t settingsX = 810, settingsWobble = 0;
    int16_t creditsX = -300, creditsWobble = 0;
    int16_t exitX = 850, exitWobble = 0;
    int16_t sfxLineX = 200, sfxLineY = 610;
    int16_t musicLineX = 200, musicLineY = 610;
    int16_t keysLineX = 200, keysLineY = 610;
    int16_t reverseLineX = 200, reverseLineY = 610;
    int16_t optionLine = 1;
};

}  // namespace tumbrix
