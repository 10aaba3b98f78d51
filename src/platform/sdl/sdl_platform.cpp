#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls_file.h"
#include "platform/decode.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_present.h"
#include "platform/ttf_text.h"

namespace tumbrix {

namespace {

using Clock = std::chrono::steady_clock;

// A game started full screen has had no window yet: F11 gives it one of the
// picture's size in the middle of the display.
SDL_Rect centredOnDisplay(SDL_Window* window) {
    SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen);
    return {screen.x + (screen.w - kScreenWidth) / 2, screen.y + (screen.h - kScreenHeight) / 2,
            kScreenWidth, kScreenHeight};
}

[[noreturn]] void failed(const std::string& what) {
    throw ProgramEnd{1, what + ": " + SDL_GetError()};
}

class SdlPlatform : public Platform {
  public:
    SdlPlatform(bool windowed, std::optional<ScaleMode> scale);
    ~SdlPlatform() override;

    Surface& composeSurface(int width, int height, const Rect& view) override {
        return presenter_->composeSurface(width, height, view);
    }
    void present(const Surface& frame, const Rect& area) override;
    void presentParts(const Surface& frame, const Rect& area, const FrameParts& parts) override;
    bool processMessages() override;
    bool displayActive() override;
    bool hasFocus() override { return focused_; }
    void readKeyboard(KeyboardState& state) override;
    int32_t ticks() override;
    void waitUntil(int32_t deadline) override;
    void frameEnded() override;
    Mixer* mixer() override { return mixer_.get(); }
    TextRenderer& text() override { return *text_; }
    uint32_t randomSeed() override;

  protected:
    int64_t overlayClock() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - wallStart_)
            .count();
    }

  private:
    void show(const Surface& frame, const Rect& area, const FrameParts* parts);
    void pump();
    void pumpOnce();
    void takeQueued();
    void handle(const SDL_Event& e);
    void runActions();
    void toggleFullScreen();
    bool fullScreen();
    void holdPause();
    void setIcon();
    void openAudio();
    static void audioCallback(void* self, Uint8* stream, int bytes);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowPresenter> presenter_;
    SDL_AudioDeviceID audio_ = 0;
    int channels_ = 2;
    std::vector<float> mono_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<TtfText> text_;
    Controls controls_;  // the settings file
    std::unique_ptr<SdlInput> input_;
    Pointer pointer_;
    // Pause and screenshot wait for the next frame shown: the pause dims it,
    // the screenshot writes it.
    bool pauseWanted_ = false, screenshotWanted_ = false;
    bool frameKept_ = false;
    Surface kept_{kScreenWidth, kScreenHeight};
    bool focused_ = true;
    bool visible_ = true;
    bool recalcPending_ = false;
    bool pumped_ = false;  // the window system's events were gathered this frame
    SDL_Rect windowed_{0, 0, kScreenWidth, kScreenHeight};  // where F11 puts the window back
    Clock::time_point start_ = Clock::now();  // moved on by every pause: the game's clock
    Clock::time_point wallStart_ = start_;    // notices last by the wall clock
    double sleepMargin_ = 0.0001;    // seconds slept short of a deadline, learnt from oversleeping
    std::FILE* frameLog_ = nullptr;  // TUMBRIX_FRAME_LOG: when each frame ended, for measuring
};

SdlPlatform::SdlPlatform(bool windowed, std::optional<ScaleMode> scale) {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) failed("cannot open a window");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no pads is fine: the keyboard still works
    controls_ = loadControls(sdlNameCheck(), std::cerr);
    input_ = std::make_unique<SdlInput>(controls_);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    window_ = SDL_CreateWindow("Tumbrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth, kScreenHeight, flags);
    if (!window_) failed("cannot open a window");
    // No renderer: without a GPU its GL draws on the CPU at many times the
    // cost of our own scaling, and merely probing for one keeps the whole GL
    // stack loaded for the life of the game.
    windowed_ = centredOnDisplay(window_);
    coverDisplayWhenFullScreen(window_);
    if (!SDL_GetWindowSurface(window_)) failed("cannot draw into the window");
    presenter_ = std::make_unique<WindowPresenter>(window_, scale.value_or(controls_.scale));
    SDL_ShowCursor(SDL_DISABLE);
    setIcon();
    if (const char* log = std::getenv("TUMBRIX_FRAME_LOG"); log && *log) {
        frameLog_ = std::fopen(log, "w");
        if (frameLog_) std::setvbuf(frameLog_, nullptr, _IOLBF, 0);
    }
    text_ = std::make_unique<TtfText>();
    openAudio();
}

SdlPlatform::~SdlPlatform() {
    if (frameLog_) std::fclose(frameLog_);
    input_.reset();
    if (audio_) SDL_CloseAudioDevice(audio_);
    text_.reset();
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The icon is a keyed bitmap like every picture: grey turns transparent.
void SdlPlatform::setIcon() {
    auto bitmap = decodeBitmap(findResource(kIcon, "SHEEP"));
    if (!bitmap) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, bitmap->width(), bitmap->height(), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    for (int y = 0; y < bitmap->height(); ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < bitmap->width(); ++x) {
            const uint32_t p = bitmap->pixel(x, y);
            row[x] = p == pixelRgb(128, 128, 128) ? 0 : (0xFF000000u | p);
        }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// No sound device (or SDL_AUDIODRIVER=dummy) leaves the game silent, never unstarted.
void SdlPlatform::openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlPlatform::audioCallback;
    want.userdata = this;
    audio_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!audio_) return;
    channels_ = have.channels;
    mono_.resize(size_t(have.samples) * 4);
    mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlPlatform::audioCallback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlPlatform*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = size_t(bytes) / sizeof(float) / size_t(self->channels_);
    if (self->mono_.size() < frames) {
        std::fill(out, out + frames * size_t(self->channels_), 0.0f);
        return;
    }
    float* mono = self->mono_.data();
    self->mixer_->mix(mono, frames);
    // Every channel hears the same. Stereo, what nearly every device opens
    // with, is spelt out so that the copy goes four samples at a time: one
    // at a time it cost the sound thread more than reading the music.
    if (self->channels_ == 2) {
        using Four = float __attribute__((vector_size(16)));
        size_t i = 0;
        for (; i + 4 <= frames; i += 4) {
            Four m;
            std::memcpy(&m, mono + i, sizeof m);
            const Four first = __builtin_shufflevector(m, m, 0, 0, 1, 1);
            const Four second = __builtin_shufflevector(m, m, 2, 2, 3, 3);
            std::memcpy(out + 2 * i, &first, sizeof first);
            std::memcpy(out + 2 * i + 4, &second, sizeof second);
        }
        for (; i < frames; ++i) out[2 * i] = out[2 * i + 1] = mono[i];
        return;
    }
    const size_t channels = size_t(self->channels_);
    for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < channels; ++c) out[i * channels + c] = mono[i];
}

void SdlPlatform::present(const Surface& frame, const Rect& area) {
    show(frame, area, nullptr);
}

void SdlPlatform::presentParts(const Surface& frame, const Rect& area, const FrameParts& parts) {
    show(frame, area, &parts);
}

void SdlPlatform::show(const Surface& frame, const Rect& area, const FrameParts* parts) {
    if (area.width() != kScreenWidth || area.height() != kScreenHeight) return;
    if (std::exchange(screenshotWanted_, false)) takeScreenshot(frame, area);
    if (pauseWanted_ && !frameKept_) {
        kept_.copyFrom(0, 0, frame, area, false);
        frameKept_ = true;
    }
    if (!overlay_.active(overlayClock())) {
        presenter_->present(frame, area, {}, parts);
        return;
    }
    // Rare: the notice or pause is drawn on a copy, never on the game's frame.
    presenter_->present(
        frame, area, [this](Surface& copy) { overlay_.draw(copy, 0, 0, *text_, overlayClock()); });
}

bool SdlPlatform::fullScreen() {
    return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::toggleFullScreen() {
    const bool leaving = fullScreen();
    presenter_->keepComposed();
    if (!leaving) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (leaving) restoreWindowAfterFullScreen(window_, windowed_);
    coverDisplayWhenFullScreen(window_);
    recalcPending_ = true;
}

void SdlPlatform::runActions() {
    for (Action a : input_->takeActions()) {
        if (a == Action::Pause && inLevel_) pauseWanted_ = !pauseWanted_;
        if (a == Action::Screenshot) screenshotWanted_ = true;
        if (a == Action::FullScreen) toggleFullScreen();
    }
}

// The game stands still inside this call: it shows the last frame dimmed with
// "Paused" until the pause key comes again, and then moves the clock's start
// on by the time paused, so the game's clock never saw the pause.
void SdlPlatform::holdPause() {
    const auto since = Clock::now();
    if (audio_) SDL_PauseAudioDevice(audio_, 1);  // sounds and music hold where they are
    overlay_.setPaused(true);
    present(kept_, kept_.rect());
    while (pauseWanted_) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100)) handle(e);
        pump();
        pointer_.update(SDL_GetTicks(), fullScreen());
        if (displayActive()) present(kept_, kept_.rect());  // notices come and go
    }
    overlay_.setPaused(false);
    if (audio_) SDL_PauseAudioDevice(audio_, 0);
    frameKept_ = false;
    start_ += Clock::now() - since;
    recalcPending_ = true;
}

void SdlPlatform::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            throw ProgramEnd{0, ""};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
            input_->handle(e, inLevel_);
            runActions();
            break;
        case SDL_MOUSEMOTION:
            pointer_.moved(SDL_GetTicks(), fullScreen());
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    recalcPending_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    input_->releaseKeys();  // no key stays held while we cannot see it let go
                    if (controls_.pauseOnFocusLoss && inLevel_) pauseWanted_ = true;
                    recalcPending_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    visible_ = false;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    visible_ = true;
                    presenter_->redrawAll();
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    presenter_->keepComposed();
                    recalcPending_ = true;
                    presenter_->redrawAll();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Gathering the window system's events is the costly part of reading them,
// so SDL's queue is filled once here and then emptied without gathering
// again for every event taken.
void SdlPlatform::pump() {
    SDL_PumpEvents();
    pumped_ = true;
    takeQueued();
}

// The keys are read fresh, but the window's other events need gathering only
// once a frame: after the keys have been read, a look at the messages takes
// only what is queued. Nothing is lost or comes late to the game: what
// arrives meanwhile waits for the next frame, whose reading of the keys,
// right after the frame's wait, gathers it.
void SdlPlatform::pumpOnce() {
    if (pumped_)
        takeQueued();
    else
        pump();
}

void SdlPlatform::takeQueued() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
}

bool SdlPlatform::processMessages() {
    // While nobody can see the game it waits here for events instead of spinning.
    SDL_Event e;
    if (!displayActive() && SDL_WaitEventTimeout(&e, 50)) handle(e);
    pumpOnce();
    pointer_.update(SDL_GetTicks(), fullScreen());
    if (!inLevel_) pauseWanted_ = false;
    if (!pauseWanted_)
        frameKept_ = false;  // taken back, or the level ended first
    else if (frameKept_)
        holdPause();
    return std::exchange(recalcPending_, false);
}

bool SdlPlatform::displayActive() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return visible_ && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void SdlPlatform::readKeyboard(KeyboardState& state) {
    pump();
    input_->fill(state, inLevel_);
}

int32_t SdlPlatform::ticks() {
    return int32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}

// Sleeps on the monotonic clock, never spins: first to the deadline less
// the margin the sleeps have lately been waking late by, so the wake lands
// on it; a wake that is still early sleeps again for what is left. A frame
// thus ends a few tens of microseconds after its deadline, never before.
void SdlPlatform::waitUntil(int32_t deadline) {
    using namespace std::chrono;
    const auto target = start_ + milliseconds(deadline);
    auto sleepTo = [](Clock::time_point t) {
        const auto ns = duration_cast<nanoseconds>(t.time_since_epoch()).count();
        const timespec ts{time_t(ns / 1000000000), long(ns % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
        }
    };
    const auto wakeAt = target - duration_cast<Clock::duration>(duration<double>(sleepMargin_));
    if (Clock::now() < wakeAt) {
        sleepTo(wakeAt);
        const double late = duration<double>(Clock::now() - wakeAt).count();
        sleepMargin_ = std::clamp(0.9 * sleepMargin_ + 0.1 * late, 0.0, 0.001);
    }
    while (Clock::now() < target) sleepTo(target);
}

void SdlPlatform::frameEnded() {
    pumped_ = false;
    if (!frameLog_) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_);
    std::fprintf(frameLog_, "%lld\n", static_cast<long long>(us.count()));
}

uint32_t SdlPlatform::randomSeed() {
    return uint32_t(Clock::now().time_since_epoch().count()) ^ std::random_device{}();
}

}  // namespace

std::unique_ptr<Platform> createSdlPlatform(bool windowed, std::optional<ScaleMode> scale) {
    return std::make_unique<SdlPlatform>(windowed, scale);
}

}  // namespace tumbrix
