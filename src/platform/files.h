// Small files read whole and replaced whole. A replacement is atomic: the
// new bytes go to a temporary file in the same folder, are flushed to the
// disk, and the temporary is renamed over the old file, after which the
// folder is flushed too. A crash at any point leaves either the old file or
// the new one, never a mixture; a failure (disk full, read-only) leaves the
// old file as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tumbrix {

enum class ReadStatus { kRead, kMissing, kFailed };

// Reads the whole file into `bytes`; `error` says why on kFailed.
ReadStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Replaces (or creates) the file with `bytes`; false with `error` set when
// the file could not be replaced, in which case it is unchanged.
bool replaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// For tests: called before every system call the two functions above make,
// with the call's name ("open", "write", "fsync", "rename", ...). Returning
// false makes that call fail (EIO) without running it; throwing stops the
// work on the spot, as a crash would. An empty hook (the default) runs all.
using FileCallHook = std::function<bool(std::string_view call)>;
void setFileCallHook(FileCallHook hook);

}  // namespace tumbrix
