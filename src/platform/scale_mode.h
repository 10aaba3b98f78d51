// How the 800 x 600 picture is fitted to a larger window or screen.
#pragma once

#include <optional>
#include <string_view>

namespace tumbrix {

enum class ScaleMode { Sharp, Integer, Stretch };

// "sharp", "integer" or "stretch"; nothing for any other word.
inline std::optional<ScaleMode> scaleModeOfName(std::string_view name) {
    if (name == "sharp") return ScaleMode::Sharp;
    if (name == "integer") return ScaleMode::Integer;
    if (name == "stretch") return ScaleMode::Stretch;
    return std::nullopt;
}

}  // namespace tumbrix
