/*
 * Finds a folder for the player's screenshots, names the file by the local time and writes part of
 * the frame there as a PNG. takeScreenshot runs the whole chain and tells the player how it went.
 * The folder search creates directories as it tries them, so merely asking for the folder can make
 * one. Nothing is kept between calls: the environment and the disk are read again each time.
 */
#include "platform/screenshot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/platform.h"
#include "platform/png_file.h"

namespace tumbrix {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

fs::path home() {
    return env("HOME");
}

// XDG_PICTURES_DIR="$HOME/Bilder" in user-dirs.dirs, as desktops write it.
fs::path picturesFromUserDirs() {
    // An unset variable and an empty one look alike here, since env gives "" for both.
    const fs::path config =
        env("XDG_CONFIG_HOME").empty() ? home() / ".config" : fs::path(env("XDG_CONFIG_HOME"));
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view prefix = "XDG_PICTURES_DIR=\"";
        if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // With HOME=/home/a, "$HOME/Bilder" loses its first five characters and becomes
        // /home/a/Bilder.
        if (value.rfind("$HOME", 0) == 0) value = home().string() + value.substr(5);
        return value;
    }
    return {};
}

// A relative path is refused, as it would depend on the working directory. The error from creating
// is ignored because is_directory alone decides.
bool usable(const fs::path& dir) {
    if (dir.empty() || !dir.is_absolute()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

}  // namespace

std::string screenshotFolder() {
    fs::path pictures = env("XDG_PICTURES_DIR");
    if (pictures.empty()) pictures = picturesFromUserDirs();
    if (!pictures.empty() && usable(pictures / "Tumbrix")) return (pictures / "Tumbrix").string();
    if (!home().empty() && usable(home() / "Pictures" / "Tumbrix"))
        return (home() / "Pictures" / "Tumbrix").string();
    // The last resort is returned untried; saveScreenshot creates it and reports a failed write.
    const fs::path data =
        env("XDG_DATA_HOME").empty() ? home() / ".local" / "share" : fs::path(env("XDG_DATA_HOME"));
    return (data / "tumbrix").string();
}

std::string screenshotName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "tumbrix-%Y-%m-%d-%H.%M.%S.png", &local);
    return text;
}

std::optional<std::string> saveScreenshot(const Surface& frame, const Rect& area,
                                          const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Two shots in one second get -2, -3, ... rather than overwriting.
    const std::string name = screenshotName(std::time(nullptr));
    fs::path path = fs::path(folder) / name;
    // The four characters of ".png" are cut off before the number goes in, so "x.png" becomes
    // "x-2.png". If exists itself fails it gives false, which ends the loop and leaves the verdict
    // to writePng.
    for (int n = 2; fs::exists(path, ec); ++n)
        path =
            fs::path(folder) / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png");
    if (!writePng(frame, area, path.string())) {
        error = "cannot write " + path.string();
        return std::nullopt;
    }
    return path.string();
}

void Platform::takeScreenshot(const Surface& frame, const Rect& area) {
    std::string error;
    if (saveScreenshot(frame, area, screenshotFolder(), error)) {
        showNotice("Screenshot saved", 2000);
    } else {
        std::cerr << "tumbrix: " << error << "\n";
        showNotice("Screenshot not saved", 2000);
    }
}

}  // namespace tumbrix
