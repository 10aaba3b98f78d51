/*
 * Chooses the folder for the saved progress and, when asked to prepare it, creates it and brings
 * over a file left beside the executable. currentSavePlaces collects the inputs from the process,
 * and findSaveDir decides from them alone and from what lies on disk. A given folder comes first,
 * then a marked portable folder, then the user's data folder. Without `prepare` nothing on disk is
 * changed, so the location can be asked for freely.
 */
#include "app/save_location.h"

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "save/save_file.h"

namespace tumbrix {

namespace fs = std::filesystem;

namespace {

const char* const kSaveName = "levels.dat";
const char* const kPortableMarker = "portable";

fs::path dataFolder(const SavePlaces& p) {
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    if (!p.xdgDataHome.empty() && p.xdgDataHome.front() == '/')
        return fs::path(p.xdgDataHome) / "tumbrix";
    if (!p.home.empty()) return fs::path(p.home) / ".local/share/tumbrix";
    // Without a usable $XDG_DATA_HOME or $HOME the system's temporary folder serves.
    return fs::temp_directory_path() / "tumbrix";
}

bool present(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present. A path that
    // cannot be examined counts as absent.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Moves the progress an earlier version kept beside the executable. The old
// file goes only once its copy has been read back whole; false when it
// could not be moved, so that the old place is used once more.
bool moveOldFile(const fs::path& old, const fs::path& folder, std::ostream& log) {
    const fs::path target = folder / kSaveName;
    if (present(target)) {
        log << "tumbrix: " << old.string() << " is left as it is: the progress in "
            << target.string() << " is used\n";
        return true;
    }
    std::vector<uint8_t> bytes, copy;
    std::string error, reason;
    bool copied = false;
    if (readWholeFile(old.string(), bytes, error, SaveFile::kMaxFileSize) == ReadStatus::kRead &&
        replaceFile(target.string(), bytes, error, reason)) {
        copied = true;
        // The copy is compared byte for byte. A failed read keeps its own message; the general one
        // fills in when there is none.
        if (readWholeFile(target.string(), copy, error, SaveFile::kMaxFileSize) ==
                ReadStatus::kRead &&
            copy == bytes)
            error.clear();
        else if (error.empty())
            error = "the copy differs";
    }
    if (!copied || !error.empty()) {
        log << "tumbrix: could not move " << old.string() << " to " << target.string() << ": "
            << error << "; it is used where it lies\n";
        std::error_code ec;
        if (copied) fs::remove(target, ec);  // a bad copy must not win next time
        return false;
    }
    std::error_code ec;
    // If the old file cannot be removed, the next start finds the target present and goes on using
    // it.
    fs::remove(old, ec);
    log << "tumbrix: moved the progress in " << old.string() << " to " << target.string() << "\n";
    return true;
}

}  // namespace

SavePlaces currentSavePlaces(std::optional<std::string> saveDir) {
    SavePlaces p;
    p.saveDir = std::move(saveDir);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, exeFolder stays empty, and findSaveDir skips the marker and
    // the old file.
    if (!ec) p.exeFolder = exe.parent_path().string();
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) p.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME")) p.home = home;
    return p;
}

std::string findSaveDir(const SavePlaces& p, bool prepare, std::ostream& log) {
    std::error_code ec;
    if (p.saveDir) {
        if (prepare) fs::create_directories(*p.saveDir, ec);
        return *p.saveDir;
    }
    const fs::path exeFolder(p.exeFolder);
    if (!p.exeFolder.empty() && present(exeFolder / kPortableMarker)) return p.exeFolder;
    const fs::path folder = dataFolder(p);
    if (!prepare) return folder.string();
    fs::create_directories(folder, ec);
    // The paths are compared after resolving links. If both name one folder, its file would
    // otherwise be reported as an old copy of itself.
    if (!p.exeFolder.empty() && present(exeFolder / kSaveName) &&
        fs::weakly_canonical(exeFolder, ec) != fs::weakly_canonical(folder, ec) &&
        !moveOldFile(exeFolder / kSaveName, folder, log))
        return p.exeFolder;
    return folder.string();
}

}  // namespace tumbrix
