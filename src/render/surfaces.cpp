// Every off-screen surface: pictures, thumbnails, the two backgrounds and the
// temp surface each frame is composed on, loaded from the embedded bitmaps and
// rebuilt after the display was lost.
#include <stdexcept>
#include <string>

#include "base/numbers.h"
#include "platform/decode.h"
#include "platform/resources.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

// CreateSurfaceFromResource: the bitmap must have exactly the expected size.
Surface surfaceFromResource(std::string_view name, PictureSize size) {
    const auto bytes = findResource(kBitmap, name);
    if (bytes.empty()) throw std::runtime_error("missing picture " + std::string(name));
    std::optional<Surface> s = decodeBitmap(bytes);
    if (!s) throw std::runtime_error("picture " + std::string(name) + " is not a 24-bit bitmap");
    if (s->width() != size.width || s->height() != size.height)
        throw std::runtime_error("picture " + std::string(name) + " has the wrong size");
    return std::move(*s);
}

}  // namespace

PictureSize Tumbrix::pictureDesc(std::string_view resName) {
    if (resName == "level") return {kThumbnailWidth, kThumbnailHeight};
    if (resName.substr(0, 3) == "pic") {
        const std::string digits(resName.substr(3));
        const int n = digits.empty() ? 0 : std::stoi(digits);
        if (std::to_string(n) == digits && n >= 1 && n <= kPictureCount) return pictureSize(n);
    }
    throw std::runtime_error("no picture is called " + std::string(resName));
}

void Tumbrix::InitSurfaces() {
    gameBackground = surfaceFromResource("BACK2", kGameBackgroundSize);
    menuBackground = surfaceFromResource("BACK3", kMenuBackgroundSize);
    cutRims(surfaceFromResource("EDGES", kEdgeSheetSize));
    // The margins around the view are never shown: the platform keeps no
    // pixels for them, and copies that stick out of the view are cut there.
    tempSurface.colorFill(tempSurface.rect(), 0);
    tempSurface.setColorKey(colorKey);
    loadPictures(pictures, kPictureCount);
    loadLevelPictures(levelPictures, kThumbnailCount);
}

void Tumbrix::loadPictures(std::array<Sprite, kPictureCount + 1>& target, int count) {
    for (int n = 1; n <= count; ++n) {
        const std::string name = "pic" + std::to_string(n);
        const PictureSize size = pictureDesc(name);
        target[size_t(n)].surface = surfaceFromResource(name, size);
        target[size_t(n)].surface.setColorKey(colorKey);
        target[size_t(n)].srcRect = {0, 0, size.width, size.height};
    }
}

void Tumbrix::loadLevelPictures(std::array<Sprite, kThumbnailCount + 1>& target, int count) {
    const PictureSize size = pictureDesc("level");
    for (int n = 0; n <= count; ++n) {
        target[size_t(n)].surface = surfaceFromResource("level" + std::to_string(n), size);
        target[size_t(n)].surface.setColorKey(colorKey);
        target[size_t(n)].srcRect = {0, 0, size.width, size.height};
    }
}

bool Tumbrix::ExModeActive() {
    return platform.displayActive();
}

void Tumbrix::RestoreThingy() {
    surfacesLost = false;
    while (!ExModeActive()) {
        doEvents();
        surfacesLost = true;
    }
    doEvents();
    if (surfacesLost) {
        surfacesLost = false;
        InitSurfaces();
    }
}

void Tumbrix::setTextSize(Surface& target, int n) {
    target.setFontPoints(intOf(dpiFactor * n));
}

void Tumbrix::drawText(Surface& target, int x, int y, std::string_view text) {
    platform.text().draw(target, x, y, text, target.fontPoints(), pixelOf(target.foreColor()));
}

// Every renderer's frame: the screen given back, the mouse checked, the frame
// painted on tempSurface and (when `present`) shown. A frame that cannot be
// drawn is dropped and the clock starts afresh, as a lost screen asks; the
// drop is counted, so a fault that would hide as a dropped frame still shows
// in traces and tests.
void Tumbrix::renderFrame(const std::function<void()>& paint, bool present) {
    try {
        RestoreThingy();
        checkMouse();
        paint();
        if (present) presentTemp();
    } catch (const std::exception& e) {
        ++droppedFrames;
        if (firstDropCause.empty()) firstDropCause = e.what();
        recalc = kTrue;
    }
}

// The composed view goes straight to the screen: copying it into the back
// buffer first would only cost another full-frame copy. A frame painted in
// parts, untouched since, tells the screen which parts changed.
void Tumbrix::presentTemp() {
    if (paintedInParts && tempSurface.changes() == lastView.changesAfter)
        platform.presentParts(tempSurface, viewRect, {partsSince, changedView});
    else
        platform.present(tempSurface, viewRect);
}

}  // namespace tumbrix
