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

// Reads the whole file into `bytes`; `error` says why on kFailed. Only a
// regular file of at most `maxBytes` is read: a FIFO, a device or a folder
// is refused without waiting on it, and so is a file larger than its format
// allows, before it can fill the memory.
ReadStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                         size_t maxBytes);

// Replaces (or creates) the file with `bytes`; false with `error` set when
// the file could not be replaced, in which case it is unchanged; `reason`
// then says why in a few words a player understands ("disk full"). A symbolic
// link at `path` is replaced itself, never written through: what it points
// to, wherever that lies, stays as it is.
bool replaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                 std::string& reason);

// True when `path` is a symbolic link (dangling or not).
bool isSymbolicLink(const std::string& path);

// For tests: called before every system call the two functions above make,
// with the call's name ("open", "write", "fsync", "rename", ...). Returning
// false makes that call fail without running it, with the errno the hook
// set (ENOSPC for a full disk, say) or else EIO; throwing stops the
// work on the spot, as a crash would. An empty hook (the default) runs all.
using FileCallHook = std::function<bool(std::string_view call)>;
void setFileCallHook(FileCallHook hook);

}  // namespace tumbrix
