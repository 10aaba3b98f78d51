#include "image.h"

#include <cairo.h>

#include <fstream>
#include <iterator>

namespace svgbmp {

Image applyKey(const Image& rendered) {
    Image out = rendered;
    for (Rgba& c : out.px) {
        if (c.a < 128) {
            c = kKey;
            continue;
        }
        c.a = 255;
        if (isKey(c)) c.b = 129;
    }
    return out;
}

Image flatten(const Image& rendered) {
    Image out = rendered;
    for (Rgba& c : out.px) {
        // Over black: the premultiplied colour is the result.
        c = {uint8_t(c.r * c.a / 255), uint8_t(c.g * c.a / 255), uint8_t(c.b * c.a / 255), 255};
    }
    return out;
}

namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

}  // namespace

bool writeBitmap(const std::string& path, const Image& img) {
    const uint32_t stride = (uint32_t(img.width) * 3 + 3) & ~3u;
    std::vector<uint8_t> b{'B', 'M'};
    put32(b, 54 + stride * uint32_t(img.height));
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, uint32_t(img.width));
    put32(b, uint32_t(img.height));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, stride * uint32_t(img.height));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgba& c = img.at(x, y);
            b.insert(b.end(), {c.b, c.g, c.r});
        }
        b.resize(b.size() + (stride - uint32_t(img.width) * 3), 0);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return bool(out);
}

std::optional<Image> readBitmap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return std::nullopt;
    const int w = int(le32(b, 18));
    const int h = int(le32(b, 22));  // our own bitmaps are always bottom-up
    const uint32_t offset = le32(b, 10);
    const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
    if (w <= 0 || h <= 0 || offset + size_t(stride) * size_t(h) > b.size()) return std::nullopt;
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = b.data() + offset + size_t(stride) * size_t(h - 1 - y);
        for (int x = 0; x < w; ++x) img.at(x, y) = {row[3 * x + 2], row[3 * x + 1], row[3 * x], 255};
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
            const auto pre = [&](uint8_t v) { return uint32_t(v * c.a + 127) / 255; };
            row[x] = uint32_t(c.a) << 24 | pre(c.r) << 16 | pre(c.g) << 8 | pre(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace svgbmp
