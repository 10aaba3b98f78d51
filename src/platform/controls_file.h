// The player's settings file, controls.ini: which keys and pad buttons do
// what, whether losing the focus pauses a level, and how the picture is
// scaled. The game never reads it: the platform turns the bindings into the
// key codes the game already knows, so every screen works with any of them.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scale_mode.h"

namespace tumbrix {

enum class Action {
    Left,
    Right,
    Up,
    Down,
    Choose,
    Back,
    Restart,
    Next,
    Win,
    Fps,
    Pause,
    Screenshot,
    FullScreen,
};
inline constexpr size_t kActionCount = size_t(Action::FullScreen) + 1;

// The action's word in the file ("left", "fullscreen", ...).
std::string_view actionName(Action a);

struct Binding {
    enum class Device { Key, Pad };
    // A pad button may act only while a level is played, or only outside one
    // (A jumps in a level and chooses in the menus).
    enum class When { Always, InLevel, InMenus };
    Device device = Device::Key;
    std::string name;  // an SDL key name, or an SDL pad button name
    When when = When::Always;
    bool operator==(const Binding&) const = default;
};

struct Controls {
    std::array<std::vector<Binding>, kActionCount> bindings;
    bool pauseOnFocusLoss = false;
    ScaleMode scale = ScaleMode::Sharp;

    const std::vector<Binding>& of(Action a) const { return bindings[size_t(a)]; }
};

// Tells which key and pad button names exist (the SDL backend asks SDL).
struct NameCheck {
    std::function<bool(std::string_view)> key;
    std::function<bool(std::string_view)> padButton;
};

// The file a first run writes: every default, with comments for the player.
std::string defaultControlsText();
Controls defaultControls();

// Reads a settings file. A line that cannot be understood keeps its default
// and adds a message naming its line number to `problems`.
Controls parseControls(std::string_view text, const NameCheck& names,
                       std::vector<std::string>& problems);

// $XDG_CONFIG_HOME/tumbrix/controls.ini, by default ~/.config/tumbrix/.
std::string controlsPath();

// Reads the settings file, writing it with the defaults when it is missing.
// Problems go to `err`; the game starts whatever the file holds.
Controls loadControls(const NameCheck& names, std::ostream& err);

}  // namespace tumbrix
