// Level runs: the irises, a run of levels with its ends, restarts and the
// record stored after a completed level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "save/save_file.h"
#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

// The sheep stands in an exit that is open from the start.
const std::string kOpenExit =
    levelLines({"0,\"Open exit\",0", "2,8000,9936", "1,8000,10016", "17,8000,9952"});

// A game that plays from the key script, with a save folder of its own.
struct RunGame : HeadlessGame {
    explicit RunGame(const std::string& script)
        : HeadlessGame(quietOptions(1, parseKeyScript(script)), kOpenExit) {
        game.startUp();
    }
};

TEST(LevelRun, TheOpeningIrisIsTwentyFrames) {
    WorldGame w(kOpenExit);
    const int frames = w.platform.framesEnded(), shown = w.platform.presentedCount();
    w.game.fadeInLevel();
    EXPECT_EQ(w.platform.framesEnded() - frames, 20);
    EXPECT_EQ(w.platform.presentedCount() - shown, 20);
    w.game.restartLevel();
    EXPECT_EQ(w.platform.framesEnded() - frames, 60);
}

TEST(LevelRun, EscDuringPlayLeavesAndWritesNothing) {
    RunGame r("25 esc\n");
    int16_t level = 7;
    EXPECT_EQ(r.game.startLevelRange(level), 7);
    EXPECT_EQ(r.game.endReason, EndReason::kBackToMenu);
    EXPECT_EQ(r.platform.framesEnded(), 25);
    EXPECT_EQ(r.game.save.readRecord(7).marker, 0);
    EXPECT_EQ(r.game.currentLevel, 0);
}

TEST(LevelRun, ACompletedLevelStoresItsRecord) {
    RunGame r("30 up\n31\n60 esc\n");
    int16_t level = 3;
    EXPECT_EQ(r.game.startLevelRange(level), 3);
    const LevelRecord rec = r.game.save.readRecord(3);
    EXPECT_EQ(rec.marker, kCompletedMarker);
    EXPECT_EQ(rec.time, 9 * 20);  // frames 21 to 30 of play, timed before each wait
    EXPECT_EQ(rec.chicks, 0);
    EXPECT_FALSE(r.game.showResult);
}

TEST(LevelRun, TheBestTimeIsKept) {
    const struct { int32_t stored, expected; } cases[] = {{100, 100}, {500, 180}};
    for (const auto& c : cases) {
        RunGame r("30 up\n31\n60 esc\n");
        r.game.save.writeRecord(3, LevelRecord{kCompletedMarker, c.stored, 0});
        int16_t level = 3;
        r.game.startLevelRange(level);
        EXPECT_EQ(r.game.save.readRecord(3).time, c.expected) << c.stored;
    }
}

TEST(LevelRun, SpaceOnTheLastLevelReturnsToTheSelection) {
    RunGame r("30 up\n31\n40 space\n");
    int16_t level = 50;
    EXPECT_EQ(r.game.startLevelRange(level), 50);
    EXPECT_EQ(r.platform.framesEnded(), 39);  // left on frame 40, before its wait
}

TEST(LevelRun, ROnTheResultPanelReplaysTheLevel) {
    RunGame r("30 up\n31\n40 r\n41\n90 esc\n");
    int16_t level = 50;
    EXPECT_EQ(r.game.startLevelRange(level), 50);
    EXPECT_EQ(r.game.endReason, EndReason::kBackToMenu);
    EXPECT_EQ(r.platform.framesEnded(), 90);  // 40 iris frames, then play until Esc
}

TEST(LevelRun, SpaceGoesOnToTheNextLevel) {
    RunGame r("30 up\n31\n40 space\n41\n90 esc\n");
    int16_t level = 4;
    EXPECT_EQ(r.game.startLevelRange(level), 5);
    EXPECT_EQ(r.game.save.readRecord(4).marker, kCompletedMarker);
    EXPECT_EQ(r.game.save.readRecord(5).marker, 0);
}

TEST(LevelRun, RestartReloadsTheLevel) {
    RunGame r("22 right\n30 r\n31\n90 esc\n");
    int16_t level = 1;
    r.game.startLevelRange(level);
    EXPECT_EQ(r.game.endReason, EndReason::kBackToMenu);
    EXPECT_EQ(r.game.objects[size_t(r.game.characters[0].numObject)].xpos, 8000);
}

}  // namespace
}  // namespace tumbrix::testing

namespace tumbrix::testing {
namespace {

// The chicks' facing is drawn at load: another seed, other facings; the same
// seed, the same tables.
TEST(LevelRun, TheSeedDecidesTheChicksFacingAtLoad) {
    const std::string chicks = fixtureText("chicks.txt");
    auto facings = [&](uint32_t seed) {
        WorldGame w(chicks, seed);
        std::vector<int16_t> f;
        for (int i = 1; i <= w.game.characterCount; ++i) f.push_back(w.character(i).facing);
        return f;
    };
    EXPECT_EQ(facings(1), facings(1));
    EXPECT_NE(facings(1), facings(2));
    const std::vector<int16_t> f = facings(3);
    EXPECT_NE(std::count(f.begin(), f.end(), 1), 0);
    EXPECT_NE(std::count(f.begin(), f.end(), -1), 0);
}

}  // namespace
}  // namespace tumbrix::testing
