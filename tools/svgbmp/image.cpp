/*
 * Converts between straight RGBA images and the two file formats the tool writes. A rendered
 * picture goes through either applyKey or flatten, which both leave every pixel opaque, before
 * writeBitmap drops the alpha. readBitmap restores such a file with full alpha, key pixels
 * included, so transparency is then known only by colour. writePng keeps partial alpha and needs
 * neither step.
 */
#include "image.h"

#include <cairo.h>

#include <fstream>
#include <iterator>

#include "platform/bitmap.h"

namespace svgbmp {

Image applyKey(const Image& rendered) {
    Image out = rendered;
    for (Rgba& c : out.px) {
        // A bitmap has no alpha, so soft edges are cut at half cover: 127 becomes the key, 128
        // stays.
        if (c.a < 128) {
            c = kKey;
            continue;
        }
        c.a = 255;
        if (isKey(c)) c.b = 129;
    }
    return out;
}

// A channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
Image flatten(const Image& rendered) {
    Image out = rendered;
    for (Rgba& c : out.px) {
        // Over black: the premultiplied colour is the result.
        c = {uint8_t(c.r * c.a / 255), uint8_t(c.g * c.a / 255), uint8_t(c.b * c.a / 255), 255};
    }
    return out;
}

// The bitmap codec is the game's own, so what the tool writes is what the game reads.
bool writeBitmap(const std::string& path, const Image& img) {
    tumbrix::Surface s(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba& c = img.at(x, y);
            s.setPixel(x, y, tumbrix::pixelRgb(c.r, c.g, c.b));
        }
    return tumbrix::writeBitmapFile(s, path);
}

// A file that cannot be opened reads as no bytes, and the decoder decides the result.
std::optional<Image> readBitmap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<tumbrix::Surface> s = tumbrix::decodeBitmap(b);
    if (!s) return std::nullopt;
    Image img(s->width(), s->height());
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint32_t p = s->pixel(x, y);
            img.at(x, y) = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255};
        }
    return img;
}

bool writePng(const std::string& path, const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(stride) * size_t(y));
        for (int x = 0; x < img.width; ++x) {
            const Rgba& c = img.at(x, y);
            // Cairo's ARGB32 wants premultiplied colour; adding 127 rounds to the nearest value
            // instead of down.
            const auto pre = [&](uint8_t v) { return uint32_t(v * c.a + 127) / 255; };
            row[x] = uint32_t(c.a) << 24 | pre(c.r) << 16 | pre(c.g) << 8 | pre(c.b);
        }
    }
    // Cairo must be told that the pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace svgbmp
