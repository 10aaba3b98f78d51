// The key codes of the game's key state, in one place: PC scan codes, plus
// 128 for the extended keys. The game reads some of them; the platform uses
// a few more for its own keys (pause, screenshot, full screen); key scripts
// name them with the short names below.
#pragma once

#include <string_view>

namespace tumbrix {

namespace key {
inline constexpr int kEsc = 1;
inline constexpr int kW = 17;
inline constexpr int kR = 19;
inline constexpr int kP = 25;
inline constexpr int kEnter = 28;
inline constexpr int kSpace = 57;
inline constexpr int kF1 = 59;
inline constexpr int kPad8 = 72;
inline constexpr int kPad4 = 75;
inline constexpr int kPad6 = 77;
inline constexpr int kPad2 = 80;
inline constexpr int kF11 = 87;
inline constexpr int kF12 = 88;
inline constexpr int kPadEnter = 156;
inline constexpr int kPause = 197;
inline constexpr int kHome = 199;
inline constexpr int kUp = 200;
inline constexpr int kLeft = 203;
inline constexpr int kRight = 205;
inline constexpr int kEnd = 207;
inline constexpr int kDown = 208;
inline constexpr int kLast = 211;  // codes above this are never copied into keys
}  // namespace key

struct KeyName {
    std::string_view name;
    int code;
};

// The names key scripts use.
inline constexpr KeyName kKeyNames[] = {
    {"esc", key::kEsc},     {"enter", key::kEnter}, {"kpenter", key::kPadEnter},
    {"space", key::kSpace}, {"up", key::kUp},       {"down", key::kDown},
    {"left", key::kLeft},   {"right", key::kRight}, {"kp8", key::kPad8},
    {"kp2", key::kPad2},    {"kp4", key::kPad4},    {"kp6", key::kPad6},
    {"r", key::kR},         {"w", key::kW},         {"f1", key::kF1},
    {"home", key::kHome},   {"end", key::kEnd},     {"p", key::kP},
    {"pause", key::kPause}, {"f12", key::kF12},
};

// The key code of a script key name, or 0.
constexpr int keyCodeOfName(std::string_view name) {
    for (const KeyName& k : kKeyNames) {
        if (k.name == name) return k.code;
    }
    return 0;
}

// The script name of a key code, or "".
constexpr std::string_view keyNameOfCode(int code) {
    for (const KeyName& k : kKeyNames) {
        if (k.code == code) return k.name;
    }
    return {};
}

}  // namespace tumbrix
