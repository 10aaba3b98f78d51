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
#include "platform/ttf_text.h"

namespace tumbrix {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void failed(const std::string& what) {
    throw ProgramEnd{1, what + ": " + SDL_GetError()};
}

// True for an OpenGL renderer whose GL is a software rasteriser (no GPU).
bool rendersOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const auto* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
    if (!name) return false;
    const std::string_view r(name);
    return r.find("llvmpipe") != r.npos || r.find("softpipe") != r.npos ||
           r.find("Software") != r.npos;
}

class SdlPlatform : public Platform {
  public:
    explicit SdlPlatform(bool windowed);
    ~SdlPlatform() override;

    void present(const Surface& frame, const Rect& area) override;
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
    void pump();
    void handle(const SDL_Event& e);
    void runActions();
    void toggleFullScreen();
    bool fullScreen();
    void holdPause();
    void setIcon();
    void presentOnWindowSurface(const uint32_t* first, int stride);
    void openAudio();
    static void audioCallback(void* self, Uint8* stream, int bytes);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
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
    Clock::time_point start_ = Clock::now();  // moved on by every pause: the game's clock
    Clock::time_point wallStart_ = start_;    // notices last by the wall clock
    double sleepMargin_ = 0.0005;    // seconds spun before a deadline, learnt from oversleeping
    std::FILE* frameLog_ = nullptr;  // TUMBRIX_FRAME_LOG: when each frame ended, for measuring
    Surface overlayFrame_{kScreenWidth, kScreenHeight};
};

SdlPlatform::SdlPlatform(bool windowed) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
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
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ && rendersOnTheCpu(renderer_)) {
        // A GL that draws on the CPU costs far more than our own plain copy.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_) {
        SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
        if (!texture_) failed("cannot make the frame texture");
    } else if (!SDL_GetWindowSurface(window_)) {
        failed("cannot draw into the window");
    }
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
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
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
    self->mixer_->mix(self->mono_.data(), frames);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < self->channels_; ++c)
            out[i * size_t(self->channels_) + size_t(c)] = self->mono_[i];
}

void SdlPlatform::present(const Surface& frame, const Rect& area) {
    if (area.width() != kScreenWidth || area.height() != kScreenHeight) return;
    if (std::exchange(screenshotWanted_, false)) takeScreenshot(frame, area);
    if (pauseWanted_ && !frameKept_) {
        kept_.copyFrom(0, 0, frame, area, false);
        frameKept_ = true;
    }
    const uint32_t* first = frame.row(area.top) + area.left;
    int stride = frame.width();
    if (overlay_.active(overlayClock())) {
        // Rare: the notice or pause is drawn on a copy, never on the game's frame.
        overlayFrame_.copyFrom(0, 0, frame, area, false);
        overlay_.draw(overlayFrame_, 0, 0, *text_, overlayClock());
        first = overlayFrame_.row(0);
        stride = overlayFrame_.width();
    }
    if (!renderer_) {
        presentOnWindowSurface(first, stride);
        return;
    }
    SDL_UpdateTexture(texture_, nullptr, first, stride * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

// Without a GPU the frame goes to the window's own surface: one plain copy
// when the window is 800 x 600, else a nearest-pixel stretch with black bars.
void SdlPlatform::presentOnWindowSurface(const uint32_t* first, int stride) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const SDL_PixelFormat* f = target->format;
    if (target->w == kScreenWidth && target->h == kScreenHeight && f->BytesPerPixel == 4 &&
        f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF) {
        SDL_LockSurface(target);
        for (int y = 0; y < kScreenHeight; ++y)
            std::memcpy(static_cast<uint8_t*>(target->pixels) + y * target->pitch,
                        first + size_t(y) * size_t(stride), kScreenWidth * 4);
        SDL_UnlockSurface(target);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(first), kScreenWidth,
                                           kScreenHeight, 32, stride * 4, SDL_PIXELFORMAT_RGB888);
    if (!frame) return;
    const double scale =
        std::min(double(target->w) / kScreenWidth, double(target->h) / kScreenHeight);
    SDL_Rect to{0, 0, int(kScreenWidth * scale), int(kScreenHeight * scale)};
    to.x = (target->w - to.w) / 2;
    to.y = (target->h - to.h) / 2;
    if (to.w == kScreenWidth && to.h == kScreenHeight) {
        SDL_BlitSurface(frame, nullptr, target, &to);
    } else {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_BlitScaled(frame, nullptr, target, &to);
    }
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(window_);
}

bool SdlPlatform::fullScreen() {
    return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::toggleFullScreen() {
    SDL_SetWindowFullscreen(window_, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    recalcPending_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlPlatform::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

bool SdlPlatform::processMessages() {
    // While nobody can see the game it waits here for events instead of spinning.
    SDL_Event e;
    if (!displayActive() && SDL_WaitEventTimeout(&e, 50)) handle(e);
    pump();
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

// Sleeps to just before the deadline on the monotonic clock, then spins the
// last stretch, so each frame ends on time without burning a core. The
// stretch follows how late the sleeps actually wake.
void SdlPlatform::waitUntil(int32_t deadline) {
    using namespace std::chrono;
    const auto target = start_ + milliseconds(deadline);
    const auto wakeAt = target - duration_cast<Clock::duration>(duration<double>(sleepMargin_));
    if (Clock::now() < wakeAt) {
        const auto ns = duration_cast<nanoseconds>(wakeAt.time_since_epoch()).count();
        timespec ts{time_t(ns / 1000000000), long(ns % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
        }
        const double late = duration<double>(Clock::now() - wakeAt).count();
        sleepMargin_ = std::clamp(0.9 * sleepMargin_ + 0.1 * (2.0 * late), 0.0002, 0.002);
    }
    while (ticks() < deadline) {
    }
}

void SdlPlatform::frameEnded() {
    if (!frameLog_) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_);
    std::fprintf(frameLog_, "%lld\n", static_cast<long long>(us.count()));
}

uint32_t SdlPlatform::randomSeed() {
    return uint32_t(Clock::now().time_since_epoch().count()) ^ std::random_device{}();
}

}  // namespace

std::unique_ptr<Platform> createSdlPlatform(bool windowed) {
    return std::make_unique<SdlPlatform>(windowed);
}

}  // namespace tumbrix
