/*
 * Builds JSON from the game's state without changing it. stateJson gives the full picture of one
 * frame, which TraceWriter appends to its file as one line, while runSummary gives just the totals
 * of a run. The ordered JSON type keeps keys in the order they are inserted, so lines from
 * different frames or runs can be compared as text.
 */
#include "app/trace.h"

#include <stdexcept>

#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

nlohmann::ordered_json playerJson(const Tumbrix& game) {
    // Character 0 is the player. Its speed and facing are in the character, but its position and
    // picture are in the object that numObject points to.
    const Character& p = game.characters[0];
    const LevelObject& o = game.objects[size_t(p.numObject)];
    return {
        {"xpos", o.xpos},    {"ypos", o.ypos},   {"speedx", p.speedx}, {"speedy", p.speedy},
        {"pic", o.pic},      {"small", p.small}, {"active", o.active}, {"animCount", p.animCount},
        {"facing", p.facing}};
}

}  // namespace

nlohmann::ordered_json stateJson(const Tumbrix& game, int frame) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["level"] = game.currentLevel;
    j["playing"] = game.playing;
    // The cast writes the enum as its number.
    j["endReason"] = int16_t(game.endReason);
    j["chicksEaten"] = game.chicksEaten;
    j["chicksNeeded"] = game.chicksNeeded;
    j["levelTime"] = game.levelTime;
    j["switchOn"] = game.switchOn;
    j["scrollx"] = game.scrollx;
    j["scrolly"] = game.scrolly;
    j["effectCount"] = game.effectCount;
    j["droppedFrames"] = game.droppedFrames;
    j["player"] = playerJson(game);
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    // Objects count from 1 to objectCount inclusive, so `n` is the index into game.objects and
    // entry 0 is left out.
    for (int n = 1; n <= game.objectCount; ++n) {
        const LevelObject& o = game.objects[size_t(n)];
        objects.push_back({{"n", n},
                           {"mytype", o.mytype},
                           {"status", o.status},
                           {"pic", o.pic},
                           {"xpos", o.xpos},
                           {"ypos", o.ypos},
                           {"active", o.active}});
    }
    j["objects"] = std::move(objects);
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    // Starts at 1 because character 0 is already reported under "player". numObject is an object
    // index, to be looked up as `n` in the objects list.
    for (int n = 1; n <= game.characterCount; ++n) {
        const Character& c = game.characters[size_t(n)];
        characters.push_back({{"n", n},
                              {"numObject", c.numObject},
                              {"speedx", c.speedx},
                              {"speedy", c.speedy},
                              {"mode", c.mode},
                              {"pace", c.pace},
                              {"facing", c.facing}});
    }
    j["characters"] = std::move(characters);
    return j;
}

nlohmann::ordered_json runSummary(const Tumbrix& game, int frames) {
    return {{"level", game.currentLevel},
            {"endReason", int16_t(game.endReason)},
            {"frames", frames},
            {"levelTime", game.levelTime},
            {"chicksEaten", game.chicksEaten},
            {"chicksNeeded", game.chicksNeeded},
            {"droppedFrames", game.droppedFrames}};
}

// Opening truncates, so an earlier trace at this path is lost. A path that cannot be opened fails
// here, before a frame is played.
TraceWriter::TraceWriter(const std::string& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the trace " + path);
}

void TraceWriter::write(const Tumbrix& game, int frame) {
    // dump without an indent puts no line breaks in its output, which keeps one frame to one line.
    out_ << stateJson(game, frame).dump() << '\n';
    if (!out_) throw std::runtime_error("cannot write the trace " + path_);
}

}  // namespace tumbrix
