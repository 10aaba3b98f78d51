#include "platform/headless/headless_platform.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace tumbrix {

namespace {

struct KeyName {
    std::string_view name;
    int code;
};
constexpr KeyName kKeyNames[] = {
    {"esc", 1},    {"enter", 28},  {"kpenter", 156}, {"space", 57}, {"up", 200},  {"down", 208},
    {"left", 203}, {"right", 205}, {"kp8", 72},      {"kp2", 80},   {"kp4", 75},  {"kp6", 77},
    {"r", 19},     {"w", 17},      {"f1", 59},       {"home", 199}, {"end", 207},
};

}  // namespace

int keyCodeOfName(std::string_view name) {
    for (const KeyName& k : kKeyNames) {
        if (k.name == name) return k.code;
    }
    return 0;
}

std::string_view keyNameOfCode(int code) {
    for (const KeyName& k : kKeyNames) {
        if (k.code == code) return k.name;
    }
    return {};
}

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
            if (used != word.size() || step.frame < 0) throw std::invalid_argument(word);
        } catch (const std::exception&) {
            throw std::runtime_error("key script line " + std::to_string(number) +
                                     ": not a frame number: " + word);
        }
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

namespace {

// libpng reports an error (a full disk, say) by a longjmp back to the
// setjmp below, skipping every destructor on the way: nothing in this
// function owns anything. `row` holds one picture row, 3 bytes a pixel.
bool encodePng(png_structp png, png_infop info, FILE* file, const Surface& frame, uint8_t* row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(frame.width()), png_uint_32(frame.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height(); ++y) {
        const uint32_t* p = frame.row(y);
        for (int x = 0; x < frame.width(); ++x) {
            row[x * 3] = uint8_t(p[x] >> 16);
            row[x * 3 + 1] = uint8_t(p[x] >> 8);
            row[x * 3 + 2] = uint8_t(p[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePng(const Surface& frame, const std::string& path) {
    std::vector<uint8_t> row(size_t(frame.width()) * 3);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && encodePng(png, info, file, frame, row.data());
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options)) {
    if (options_.withMixer) mixer_ = std::make_unique<Mixer>(44100);
}

TextRenderer& HeadlessPlatform::text() {
    if (!text_) text_ = std::make_unique<TtfText>();
    return *text_;
}

void HeadlessPlatform::present(const Surface& frame, const Rect& area) {
    screen_.copyFrom(0, 0, frame, area, false);
    if (overlay_.active(overlayClock())) overlay_.draw(screen_, 0, 0, text(), overlayClock());
    if (presented_++ == 0) writeShots(0);
}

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
    const int32_t onTime = playStartTick_ + 20 * (frame - options_.playStartFrame);
    now_ = std::max(now_, onTime + lag);
}

void HeadlessPlatform::readKeyboard(KeyboardState& state) {
    followRecordedClock();
    state.fill(0);
    const std::vector<int>* keys = overrideKeys_ ? &held_ : nullptr;
    if (!keys) {
        const int frame = framesEnded_ + 1;
        for (const KeyStep& step : options_.keys) {
            if (step.frame > frame) break;
            keys = &step.keys;
        }
    }
    if (!keys) return;
    for (int code : *keys) state[size_t(code)] = 0x80;
}

void HeadlessPlatform::waitUntil(int32_t deadline) {
    now_ = std::max(now_, deadline);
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
    if (framesEnded_ == options_.playStartFrame - 1) playStartTick_ = now_;
    if (framesEnded_ > 0) writeShots(framesEnded_);
    if (options_.lastFrame > 0 && framesEnded_ >= options_.lastFrame) throw ProgramEnd{0, ""};
}

}  // namespace tumbrix
