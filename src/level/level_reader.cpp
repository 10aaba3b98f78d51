// Reading a level text: the built-in LEVELn resource, or the text the game
// was started with instead.
#include <algorithm>
#include <stdexcept>

#include "level/level_text.h"
#include "platform/resources.h"
#include "shell/tumbrix.h"

namespace tumbrix {

std::span<const uint8_t> Tumbrix::levelText(int16_t num) const {
    if (setup.levelText)
        return {reinterpret_cast<const uint8_t*>(setup.levelText->data()), setup.levelText->size()};
    const std::string name = "LEVEL" + std::to_string(num);
    const std::span<const uint8_t> text = findResource(kLevelText, name);
    if (text.empty()) throw std::runtime_error("there is no level text " + name);
    return text;
}

void Tumbrix::openLevelRes(int16_t num) {
    const std::span<const uint8_t> text = levelText(num);
    // Positions are 16-bit. The loader refuses a longer text before reading
    // it; the level selection reads only the header.
    resBytes.assign(text.begin(), text.begin() + std::ptrdiff_t(std::min(
                                                     text.size(), size_t(kMaxLevelTextBytes))));
    resPos = 0;
    resEnd = kFalse;
}

std::string Tumbrix::getOneLine() {
    int pos = resPos;
    bool end = resEnd != kFalse;
    std::string line = readLevelLine(resBytes, pos, end);
    resPos = int16_t(pos);
    if (end) resEnd = kTrue;
    return line;
}

void Tumbrix::inputLevelRes() {
    const std::string line = getOneLine();
    // At the end of the text nothing is parsed: the fields keep their values.
    if (resEnd) return;
    splitLevelLine(line, lineField1, lineField2, lineField3);
}

}  // namespace tumbrix
