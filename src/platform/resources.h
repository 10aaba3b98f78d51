// The resources carried inside the executable: pictures, sounds, level texts,
// the window icon and the font. The build embeds every file with the
// assembler's .incbin; the table below is generated alongside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tumbrix {

// Resource types, as the build names them.
inline constexpr std::string_view kBitmap = "BITMAP";
inline constexpr std::string_view kWave = "WAVE";
inline constexpr std::string_view kLevelText = "LEVEL";
inline constexpr std::string_view kIcon = "ICON";
inline constexpr std::string_view kFont = "FONT";

// The embedded resource of that type and name, compared without regard to
// case; an empty span when there is none.
std::span<const uint8_t> findResource(std::string_view type, std::string_view name);

// Every embedded resource, for tools and tests.
struct ResourceInfo {
    std::string_view type, name;
    std::span<const uint8_t> bytes;
};
size_t resourceCount();
ResourceInfo resourceAt(size_t index);

}  // namespace tumbrix
