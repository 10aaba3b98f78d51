// The headless backend: no window and no sound device. A virtual clock moves
// only when the game waits, so every frame lasts exactly 20 ms of game time
// and runs as fast as the machine allows; keys come from a script; frames
// can be written out as PNG files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/ttf_text.h"
#include "platform/wave_out.h"

namespace tumbrix {

// A key script: from `frame` on exactly `keys` are held, until the next step.
struct KeyStep {
    int frame = 0;
    std::vector<int> keys;
};
using KeyScript = std::vector<KeyStep>;

// Parses a key script (see the README); throws std::runtime_error naming the
// line of the first fault.
KeyScript parseKeyScript(std::string_view text);

// A replay recorded in play carries the level time its frames read there:
// from `frame` on, the level clock lags `lag` ms behind one that runs
// exactly 20 ms a frame from the first frame of play. Late frames and the
// time a frame takes before it reads the clock make the lag.
struct ClockStep {
    int frame = 0;
    int32_t lag = 0;
};

struct HeadlessOptions {
    uint32_t seed = 1;
    KeyScript keys;
    int lastFrame = 0;                      // 0: no limit
    std::multimap<int, std::string> shots;  // frame -> PNG path
    bool withMixer = true;         // a mixer nobody listens to, so sound code runs as in play
    std::vector<ClockStep> clock;  // empty: every frame lasts exactly 20 ms
    int playStartFrame = 21;       // the frame the clock steps count from
    // Mixes the sound as virtual time passes, as a sound device would pull it,
    // and writes it to this WAVE file (when not empty).
    bool listen = false;
    std::string audioOut;
};

class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(HeadlessOptions options = {});

    using Platform::present;
    void present(const Surface& frame, const Rect& area) override;
    bool processMessages() override;
    bool displayActive() override { return true; }
    bool hasFocus() override { return true; }
    void readKeyboard(KeyboardState& state) override;
    int32_t ticks() override { return now_; }
    void waitUntil(int32_t deadline) override;
    void frameEnded() override;
    Mixer* mixer() override { return mixer_.get(); }
    TextRenderer& text() override;
    uint32_t randomSeed() override { return options_.seed; }

    // Frames the game ended so far; the frame running now is framesEnded() + 1.
    int framesEnded() const { return framesEnded_; }
    // Frames shown so far, the game's and those shown paused: key scripts,
    // shots and the frame limit count these.
    int shownFrames() const { return framesEnded_ + pausedFrames_; }
    const Surface& screen() const { return screen_; }
    int presentedCount() const { return presented_; }
    // Changes the held keys from now on (tests drive the game this way too).
    void holdKeys(std::vector<int> keys);
    // Lets virtual time pass as if the game had worked for `ms` (a slow frame).
    void spend(int32_t ms) {
        now_ += ms;
        listenUntilNow();
    }
    // What the mix sounded like so far (all zero unless listening).
    WaveOutFigures heard() const { return ear_ ? ear_->figures() : WaveOutFigures{}; }

  private:
    void writeShots(int frame);
    const std::vector<int>* scriptKeysAt(int frame) const;
    void scriptKeys(KeyboardState& state) const;
    void watchPlatformKeys(const KeyboardState& state);
    void holdPause();
    // Lets the virtual clock catch up with the level time the recorded
    // frame read; keys are read before the level time in every frame.
    void followRecordedClock();
    void listenUntilNow();

    HeadlessOptions options_;
    int32_t now_ = 0;
    int32_t playStartTick_ = 0;
    int framesEnded_ = 0;
    int presented_ = 0;
    Surface screen_{kScreenWidth, kScreenHeight};
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<TtfText> text_;
    std::unique_ptr<WaveOut> ear_;
    int64_t samplesHeard_ = 0;
    std::vector<int> held_;
    bool overrideKeys_ = false;
    // Pause and screenshot, asked for by a fresh press of P, Pause or F12.
    bool pauseHeld_ = false, screenshotHeld_ = false;
    bool pauseWanted_ = false, screenshotWanted_ = false;
    bool frameKept_ = false;
    Surface kept_{kScreenWidth, kScreenHeight};  // the frame the pause shows dimmed
    int pausedFrames_ = 0;
};

}  // namespace tumbrix
