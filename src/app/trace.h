// The game state as JSON, for traces of headless runs and replays: the run,
// the sheep, every object and every character.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tumbrix {

class Tumbrix;

// The state at the end of frame `frame`.
nlohmann::ordered_json stateJson(const Tumbrix& game, int frame);

// The one-line summary a single-level run ends with.
nlohmann::ordered_json runSummary(const Tumbrix& game, int frames);

// Appends one line per frame to a file.
class TraceWriter {
  public:
    explicit TraceWriter(const std::string& path);
    void write(const Tumbrix& game, int frame);

  private:
    std::string path_;
    std::ofstream out_;
};

}  // namespace tumbrix
