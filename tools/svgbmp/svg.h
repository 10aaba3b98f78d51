// Reading our SVG sources: the include step that pulls shared parts in, and
// rendering a finished document at an exact pixel size.
#pragma once

#include <optional>
#include <string>

#include "image.h"

namespace svgbmp {

// The text of an SVG file with every line `<?include PATH?>` replaced by the
// content of PATH (relative to the including file). A part that is a whole
// SVG document (so an editor can open it) contributes only what lies inside
// its root element. Throws std::runtime_error on a missing file or a cycle.
std::string expandIncludes(const std::string& path);

struct Document {
    std::string path;  // for messages and relative references
    std::string text;  // after includes
};
Document loadDocument(const std::string& path);

// The width and height the document declares, in pixels.
struct Size {
    int width = 0, height = 0;
};
std::optional<Size> declaredSize(const Document& doc, std::string* error);

// The document drawn into a transparent image of its declared size times
// `scale`; colours are un-premultiplied.
std::optional<Image> render(const Document& doc, double scale, std::string* error);

}  // namespace svgbmp
