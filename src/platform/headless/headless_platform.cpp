/*
 * Plays the game from a key script against a virtual clock, keeping the last shown picture in
 * screen_ and, when asked, pulling sound from the mixer up to the current virtual time. Keys are
 * looked up for frame shownFrames() + 1, and frameEnded() then advances that count and saves the
 * shots due from screen_, so a frame has to be presented before it is ended. Pausing spans several
 * calls: a fresh press sets pauseWanted_, the next present() keeps the picture, and the following
 * processMessages() stays inside holdPause(). Runs finish by throwing ProgramEnd.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tumbrix {

// Each line is a frame number followed by the keys held from then on: "30 left space" holds both
// from frame 30, and a bare "45" releases everything. Text after # and blank lines are skipped but
// still counted, so errors name the right line.
KeyScript parseKeyScript(std::string_view text) {
    KeyScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        KeyStep step;
        try {
            size_t used = 0;
            step.frame = std::stoi(word, &used);
            // std::stoi stops at the first character it cannot use, so "12x" would pass as 12
            // without comparing the length used.
            if (used != word.size() || step.frame < 0) throw std::invalid_argument(word);
        } catch (const std::exception&) {
            throw std::runtime_error("key script line " + std::to_string(number) +
                                     ": not a frame number: " + word);
        }
        // scriptKeysAt() stops at the first later step, so it relies on this order. Equal frames
        // pass, and the last of them wins.
        if (!script.empty() && step.frame < script.back().frame)
            throw std::runtime_error("key script line " + std::to_string(number) +
                                     ": frames must not go backwards");
        while (words >> word) {
            const int code = keyCodeOfName(word);
            if (code == 0)
                throw std::runtime_error("key script line " + std::to_string(number) +
                                         ": unknown key " + word);
            step.keys.push_back(code);
        }
        script.push_back(std::move(step));
    }
    return script;
}

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options)) {
    if (options_.withMixer) mixer_ = std::make_unique<Mixer>(44100);
    if (mixer_ && (options_.listen || !options_.audioOut.empty()))
        ear_ = std::make_unique<WaveOut>(options_.audioOut, mixer_->outputRate());
}

// The mix follows the virtual clock to the sample: frame f ends at sample
// f x 20 ms x rate, so a run's sound is the same on every machine.
void HeadlessPlatform::listenUntilNow() {
    if (!ear_) return;
    // At 44100 Hz, 20 ms makes 882 samples due. The product is taken in 64 bits because it would
    // overflow 32 bits after about 49 seconds.
    const int64_t due = int64_t(now_) * mixer_->outputRate() / 1000;
    std::vector<float> block(4096);
    while (samplesHeard_ < due) {
        const size_t n = size_t(std::min<int64_t>(due - samplesHeard_, int64_t(block.size())));
        mixer_->mix(block.data(), n);
        ear_->append(block.data(), n);
        samplesHeard_ += int64_t(n);
    }
}

TextRenderer& HeadlessPlatform::text() {
    if (!text_) text_ = std::make_unique<TtfText>();
    return *text_;
}

void HeadlessPlatform::present(const Surface& frame, const Rect& area) {
    if (std::exchange(screenshotWanted_, false)) takeScreenshot(frame, area);
    // Only the first picture after the request is kept. The flag also stops holdPause() from
    // copying kept_ onto itself when it presents kept_ for a screenshot.
    if (pauseWanted_ && !frameKept_) {
        kept_.copyFrom(0, 0, frame, area, false);
        frameKept_ = true;
    }
    screen_.copyFrom(0, 0, frame, area, false);
    if (overlay_.active(overlayClock())) overlay_.draw(screen_, 0, 0, text(), overlayClock());
    // Shots asked for at frame 0 show the first picture presented, before any frame has ended.
    if (presented_++ == 0) writeShots(0);
}

bool HeadlessPlatform::processMessages() {
    KeyboardState state;
    scriptKeys(state);
    watchPlatformKeys(state);
    if (!inLevel_) pauseWanted_ = false;
    if (!pauseWanted_)
        frameKept_ = false;  // taken back, or the level ended first
    else if (frameKept_)
        holdPause();
    return false;
}

// Replaces the script for the rest of the run, pause and screenshot keys included.
void HeadlessPlatform::holdKeys(std::vector<int> keys) {
    held_ = std::move(keys);
    overrideKeys_ = true;
}

void HeadlessPlatform::followRecordedClock() {
    const int frame = framesEnded_ + 1;
    if (options_.clock.empty() || frame < options_.playStartFrame) return;
    int32_t lag = 0;
    for (const ClockStep& step : options_.clock) {
        if (step.frame > frame) break;
        lag = step.lag;
    }
    // With play starting at frame 21, frame 23 is due 40 ms after playStartTick_; a lag of 5 makes
    // it 45. The clock never steps back, even where the lag shrinks.
    const int32_t onTime = playStartTick_ + 20 * (frame - options_.playStartFrame);
    now_ = std::max(now_, onTime + lag);
}

const std::vector<int>* HeadlessPlatform::scriptKeysAt(int frame) const {
    if (overrideKeys_) return &held_;
    const std::vector<int>* keys = nullptr;
    for (const KeyStep& step : options_.keys) {
        if (step.frame > frame) break;
        keys = &step.keys;
    }
    return keys;
}

void HeadlessPlatform::readKeyboard(KeyboardState& state) {
    followRecordedClock();
    scriptKeys(state);
    // Must see the keys before the next line clears them, or no press would register.
    watchPlatformKeys(state);
    state[key::kP] = state[key::kPause] = state[key::kF12] = 0;
}

void HeadlessPlatform::scriptKeys(KeyboardState& state) const {
    state.fill(0);
    if (const std::vector<int>* keys = scriptKeysAt(shownFrames() + 1))
        for (int code : *keys) state[size_t(code)] = 0x80;
}

// The platform's own keys act on a fresh press, whether or not the game reads
// the keyboard, and never reach the game.
void HeadlessPlatform::watchPlatformKeys(const KeyboardState& state) {
    const bool pause = state[key::kP] || state[key::kPause], shot = state[key::kF12] != 0;
    if (pause && !pauseHeld_ && inLevel_) pauseWanted_ = !pauseWanted_;
    if (shot && !screenshotHeld_) screenshotWanted_ = true;
    pauseHeld_ = pause;
    screenshotHeld_ = shot;
}

// The game stands still inside this call: the virtual clock does not move,
// while the script goes on, one frame shown paused at a time, until the
// pause key is pressed again.
void HeadlessPlatform::holdPause() {
    overlay_.setPaused(true);
    while (pauseWanted_) {
        KeyboardState state;
        scriptKeys(state);
        watchPlatformKeys(state);
        if (screenshotWanted_) present(kept_);
        ++pausedFrames_;
        screen_.copyFrom(0, 0, kept_, kept_.rect(), false);
        overlay_.draw(screen_, 0, 0, text(), overlayClock());
        writeShots(shownFrames());
        if (options_.lastFrame > 0 && shownFrames() >= options_.lastFrame) throw ProgramEnd{0, ""};
        // With the last step already applied, or the keys fixed by holdKeys(), no fresh press can
        // end the pause. Without a frame limit the loop would never finish.
        const bool scriptOver =
            overrideKeys_ || options_.keys.empty() || options_.keys.back().frame <= shownFrames();
        if (pauseWanted_ && scriptOver && options_.lastFrame == 0)
            throw ProgramEnd{1, "the key script ends while the game is paused"};
    }
    overlay_.setPaused(false);
    frameKept_ = false;
}

void HeadlessPlatform::waitUntil(int32_t deadline) {
    now_ = std::max(now_, deadline);
    listenUntilNow();
}

void HeadlessPlatform::writeShots(int frame) {
    auto [from, to] = options_.shots.equal_range(frame);
    for (auto it = from; it != to; ++it) {
        if (!writePng(screen_, it->second))
            throw ProgramEnd{1, "cannot write the screenshot " + it->second};
    }
}

void HeadlessPlatform::frameEnded() {
    ++framesEnded_;
    // Play's first frame starts at the tick where the frame before it ends.
    if (framesEnded_ == options_.playStartFrame - 1) playStartTick_ = now_;
    // Written before the limit is checked, so the last frame still gets its shots.
    writeShots(shownFrames());
    if (options_.lastFrame > 0 && shownFrames() >= options_.lastFrame) throw ProgramEnd{0, ""};
}

}  // namespace tumbrix
