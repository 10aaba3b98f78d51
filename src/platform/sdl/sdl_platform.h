// The SDL2 backend: one window showing the 800 x 600 frame (full screen on
// the desktop's own mode by default, fitted by the chosen scale mode),
// the keyboard, the sound device and a monotonic clock.
#pragma once

#include <memory>
#include <optional>

#include "platform/platform.h"
#include "platform/scale_mode.h"

namespace tumbrix {

// Throws ProgramEnd with a message when no window can be opened.
// Without a scale mode the controls file's (by default sharp) is used.
std::unique_ptr<Platform> createSdlPlatform(bool windowed,
                                            std::optional<ScaleMode> scale = std::nullopt);

}  // namespace tumbrix
