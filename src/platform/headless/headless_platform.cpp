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

bool writePng(const Surface& frame, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(frame.width()), png_uint_32(frame.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<uint8_t> row(size_t(frame.width()) * 3);
        for (int y = 0; y < frame.height(); ++y) {
            const uint32_t* p = frame.row(y);
            for (int x = 0; x < frame.width(); ++x) {
                row[size_t(x) * 3] = uint8_t(p[x] >> 16);
                row[size_t(x) * 3 + 1] = uint8_t(p[x] >> 8);
                row[size_t(x) * 3 + 2] = uint8_t(p[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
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
    screen_.copyFrom(0, 0, frame, area, false);
    if (overlay_.active(overlayClock())) overlay_.draw(screen_, 0, 0, text(), overlayClock());
    if (presented_++ == 0) writeShots(0);
}

void HeadlessPlatform::holdKeys(std::vector<int> keys) {
    held_ = std::move(keys);
    overrideKeys_ = true;
}

void HeadlessPlatform::readKeyboard(KeyboardState& state) {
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
    if (framesEnded_ > 0) writeShots(framesEnded_);
    if (options_.lastFrame > 0 && framesEnded_ >= options_.lastFrame) throw ProgramEnd{0, ""};
}

}  // namespace tumbrix
