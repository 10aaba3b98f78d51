// A game on the headless backend with its own empty save folder, started up
// as far as the logo: what most tests build on.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"

namespace tumbrix {

class TempDir {
  public:
    TempDir() {
        namespace fs = std::filesystem;
        path_ =
            fs::temp_directory_path() / ("tumbrix-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct TestGame {
    explicit TestGame(HeadlessOptions options = {}, GameSetup setup = {})
        : platform(std::move(options)) {
        if (setup.saveDir.empty()) setup.saveDir = dir.str();
        game = std::make_unique<Tumbrix>(platform, setup);
    }
    Tumbrix& started() {
        game->startUp();
        return *game;
    }

    TempDir dir;
    HeadlessPlatform platform;
    std::unique_ptr<Tumbrix> game;
};

}  // namespace tumbrix
