// Review images: every picture enlarged on a checkerboard (where the key
// shows through), labelled with its name.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace svgbmp {

struct SheetItem {
    std::string label;
    Image picture;  // as the game loads it: key pixels are transparent
};

// Lays the items out in rows no wider than `maxWidth` (unless one item alone
// is wider), each enlarged `scale` times without smoothing.
bool writeSheet(const std::string& path, const std::vector<SheetItem>& items, int scale,
                int maxWidth);

}  // namespace svgbmp
