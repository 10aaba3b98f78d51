// What every fuzz target shares: the input as bytes and as text, and a
// failure that stops the run loudly (libFuzzer keeps the input that did it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace tumbrix::fuzz {

inline std::span<const uint8_t> bytes(const uint8_t* data, size_t size) {
    return {data, size};
}
inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An oracle that failed: the game broke one of its own promises.
[[noreturn]] inline void broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace tumbrix::fuzz
