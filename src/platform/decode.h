// Turning embedded resource bytes into surfaces and sample buffers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/bitmap.h"
#include "platform/mixer.h"
#include "platform/surface.h"

namespace tumbrix {

// A WAVE file: 8- or 16-bit PCM, or MPEG Layer-3 coded (format tag 0x55),
// as mono samples at the stored rate. On failure, `error` says why.
std::optional<SampleBuffer> decodeWave(std::span<const uint8_t> bytes,
                                       std::string* error = nullptr);

}  // namespace tumbrix
