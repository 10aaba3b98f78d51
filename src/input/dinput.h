// The keyboard, polled into an array of key flags, and the check that the
// game is still the window in front (a frame drawn while it is not raises
// recalc, so the frame clock restarts).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace tumbrix {

// Key codes the game reads: PC scan codes, plus 128 for the extended keys.
namespace key {
inline constexpr int kEsc = 1;
inline constexpr int kW = 17;
inline constexpr int kR = 19;
inline constexpr int kEnter = 28;
inline constexpr int kSpace = 57;
inline constexpr int kF1 = 59;
inline constexpr int kPad8 = 72;
inline constexpr int kPad4 = 75;
inline constexpr int kPad6 = 77;
inline constexpr int kPad2 = 80;
inline constexpr int kPadEnter = 156;
inline constexpr int kHome = 199;
inline constexpr int kUp = 200;
inline constexpr int kLeft = 203;
inline constexpr int kRight = 205;
inline constexpr int kEnd = 207;
inline constexpr int kDown = 208;
inline constexpr int kLast = 211;  // codes above this are never copied into keys
}  // namespace key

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
