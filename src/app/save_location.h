// Where levels.dat lives. By default in the user's data folder
// ($XDG_DATA_HOME/tumbrix, ~/.local/share/tumbrix), so that a rebuilt or
// cleaned build folder never takes the records with it; beside the
// executable only when a file named `portable` lies there, so a portable
// copy keeps its progress with it; in the --save-dir folder when one is
// given.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace tumbrix {

// What the choice depends on: the command line, the executable's folder and
// the environment.
struct SavePlaces {
    std::optional<std::string> saveDir;  // --save-dir
    std::string exeFolder;               // empty when unknown
    std::string xdgDataHome;             // $XDG_DATA_HOME, may be empty
    std::string home;                    // $HOME, may be empty
};

SavePlaces currentSavePlaces(std::optional<std::string> saveDir);

// The folder that holds levels.dat. With `prepare` the folder is created
// when missing, and a levels.dat that earlier versions left beside the
// executable (no `portable` marker there) is moved into the data folder:
// copied, read back and compared, then removed. If the data folder already
// has one, that one is used and the old file stays where it is. Each step
// worth knowing is told on `log`.
std::string findSaveDir(const SavePlaces& places, bool prepare, std::ostream& log);

}  // namespace tumbrix
