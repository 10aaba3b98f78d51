// The keyboard, polled into an array of key flags, and the check that the
// game is still the window in front (a frame drawn while it is not raises
// recalc, so the frame clock restarts).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/key_codes.h"
#include "platform/platform.h"

namespace tumbrix {

class DInput {
  public:
    void initInput(Platform& platform) { platform_ = &platform; }
    // Takes the keyboard state now; keys 1..211 become -1 while down, else 0.
    void readKeyboard();
    // False when the game has lost the foreground.
    bool checkMouse();

    // A replay watched in the window puts its own keys here, over what the
    // platform read.
    std::function<void(KeyboardState&)> keyFeed;

    KeyboardState keyboardState{};
    std::array<int16_t, key::kLast + 1> keys{};

  private:
    Platform* platform_ = nullptr;
};

}  // namespace tumbrix
