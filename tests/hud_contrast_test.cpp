// The head-up display's texts must stay readable on whatever the level shows
// behind them. Their colours are fixed, so the sky and the terrain have to
// leave room: every level is played from its replay and, every few frames,
// the world is composed again without the texts and the background under
// each text is compared with the text's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "replay_play.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;

// Relative luminance of an sRGB colour, as contrast ratios are defined on.
double luminance(uint32_t rgb) {
    auto channel = [](uint32_t v) {
        const double c = double(v & 255) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The pixel of median luminance in a screen rectangle (right and bottom
// inclusive), clipped to the screen.
struct Median {
    double luminance = -1;  // -1 when nothing of the rectangle is on the screen
    uint32_t pixel = 0;
};

Median median(const Surface& temp, int x1, int y1, int x2, int y2) {
    std::vector<std::pair<double, uint32_t>> values;
    for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, kScreenWidth - 1); ++x) {
            const uint32_t p = temp.pixel(x + 400, y + 300) & 0xFFFFFF;
            values.emplace_back(luminance(p), p);
        }
    if (values.empty()) return {};
    const auto middle = values.begin() + long(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return {middle->first, middle->second};
}

struct Text {
    const char* name;
    uint32_t colour;
    double least;  // the contrast it needs
};

// The record block (screen x 668-799, y 2-34) holds three texts.
constexpr Text kRecordGrey{"Record grey", 0xC8C8C8, 3.0};
constexpr Text kTimeWhite{"Time white", 0xFFFFFF, 3.0};
constexpr Text kTimeRed{"Time light red", 0xFF6464, 2.5};
constexpr Text kSignWhite{"sign text", 0xFFFFFF, 3.0};
// The level name slides in at the top left; the best chick count stands in
// white beside its icon at the foot of the chick bar.
constexpr Text kBannerWhite{"level name", 0xFFFFFF, 3.0};
constexpr Text kBestChicksWhite{"best chick count", 0xFFFFFF, 3.0};

// The lowest contrast seen for one text, and when.
struct Worst {
    double ratio = 99;
    Median behind;
    int frame = 0;
    void see(const Text& t, const Median& background, int f) {
        const double r = contrast(luminance(t.colour), background.luminance);
        if (r < ratio) ratio = r, behind = background, frame = f;
    }
};

struct Measured {
    Worst grey, white, red, sign, banner, bestChicks;
    int moments = 0, signMoments = 0, bannerMoments = 0;
};

constexpr int kEvery = 25;  // frames between two looks

// Plays the level's replay and looks at the background every kEvery frames.
Measured playAndMeasure(const fs::path& replayPath) {
    Measured m;
    testing::playReplay(replayPath, [&](Tumbrix& g, HeadlessPlatform& platform) {
        const int frame = platform.framesEnded() + 1;
        if (g.currentLevel == 0 || g.showResult || g.levelTime <= 0 || frame % kEvery != 0) return;
        // The same frame with none of the texts in question.
        const int16_t sign = g.lastSign, nameY = g.nameY;
        const int32_t best = g.bestTime;
        g.lastSign = 0, g.nameY = -40, g.bestTime = 0;
        g.blt(kTrue);
        g.lastSign = sign, g.nameY = nameY, g.bestTime = best;

        const Median record = median(g.tempSurface, 668, 2, 799, 34);
        m.grey.see(kRecordGrey, record, frame);
        m.white.see(kTimeWhite, record, frame);
        m.red.see(kTimeRed, record, frame);
        ++m.moments;
        const auto [cw, ch] =
            platform.text().measure(std::to_string(g.bestChicks), int(g.dpiFactor * 7));
        m.bestChicks.see(kBestChicksWhite,
                         median(g.tempSurface, 751, 578, 751 + cw - 1, 578 + ch - 1), frame);
        if (nameY >= 0) {
            const auto [w, h] = platform.text().measure(g.levelName, int(g.dpiFactor * 15));
            m.banner.see(kBannerWhite, median(g.tempSurface, 10, nameY, 10 + w - 1, nameY + h - 1),
                         frame);
            ++m.bannerMoments;
        }
        if (sign > 0) {
            const LevelObject& o = g.objects.at(size_t(sign));
            const std::string& text = g.signTexts.at(size_t(o.status));
            const auto [w, h] = platform.text().measure(text, int(g.dpiFactor * 7));
            const int x = int16_t(o.xpos - g.scrollx) - 30, y = int16_t(o.ypos - g.scrolly) - 40;
            const Median behind = median(g.tempSurface, x, y, x + w - 1, y + h - 1);
            if (behind.luminance >= 0) {
                m.sign.see(kSignWhite, behind, frame);
                ++m.signMoments;
            }
        }
    });
    return m;
}

class HudContrast : public ::testing::TestWithParam<int> {};

TEST_P(HudContrast, TextsStandOutFromTheBackgroundBehindThem) {
    const fs::path replay = testing::replayOf(GetParam());
    if (!fs::exists(replay)) GTEST_SKIP() << "no replay for this level";
    const Measured m = playAndMeasure(replay);
    ASSERT_GT(m.moments, 0);
    auto check = [](const Text& t, const Worst& w) {
        EXPECT_GE(w.ratio, t.least)
            << t.name << " reaches only " << w.ratio << ":1 at frame " << w.frame
            << " (the median background pixel is " << std::hex << w.behind.pixel << std::dec << ")";
    };
    check(kRecordGrey, m.grey);
    check(kTimeWhite, m.white);
    check(kTimeRed, m.red);
    if (m.signMoments > 0) check(kSignWhite, m.sign);
    if (m.bannerMoments > 0) check(kBannerWhite, m.banner);
    check(kBestChicksWhite, m.bestChicks);
    // The figures, for reviewing a change of the backgrounds.
    RecordProperty("record_grey", std::to_string(m.grey.ratio));
    RecordProperty("time_white", std::to_string(m.white.ratio));
    RecordProperty("time_red", std::to_string(m.red.ratio));
    if (m.signMoments > 0) RecordProperty("sign_white", std::to_string(m.sign.ratio));
    if (m.bannerMoments > 0) RecordProperty("level_name", std::to_string(m.banner.ratio));
    RecordProperty("best_chicks", std::to_string(m.bestChicks.ratio));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HudContrast, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });

}  // namespace
}  // namespace tumbrix
