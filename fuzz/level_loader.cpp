// The level loader: a text is loaded exactly when the limit check passes it,
// and a loaded level has its player.
#include <memory>
#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "level/level_check.h"
#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"
#include "temp_folder.h"

namespace {

struct Loader {
    Loader() {
        tumbrix::HeadlessOptions o;
        o.withMixer = false;
        platform = std::make_unique<tumbrix::HeadlessPlatform>(o);
        game = std::make_unique<tumbrix::Tumbrix>(*platform, tumbrix::GameSetup{folder.str(), {}});
    }
    tumbrix::testing::TempFolder folder;
    std::unique_ptr<tumbrix::HeadlessPlatform> platform;
    std::unique_ptr<tumbrix::Tumbrix> game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tumbrix;
    static Loader loader;  // one game for the whole run: loading replaces the world
    Tumbrix& g = *loader.game;
    const std::string text(fuzz::text(data, size));
    const bool passes = !checkLevelText(text);
    g.setup.levelText = text;
    try {
        g.LoadLevel(1);
    } catch (const std::runtime_error&) {
        if (passes) fuzz::broken("a text the check passes loads");
        return 0;
    }
    if (!passes) fuzz::broken("a text the check refuses is not loaded");
    if (g.characters[0].numObject < 1 || g.characters[0].numObject > g.objectCount)
        fuzz::broken("a loaded level has its player among the objects");
    return 0;
}
