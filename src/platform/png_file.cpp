#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace tumbrix {

namespace {

// libpng reports an error (a full disk, say) by a longjmp back to the
// setjmp below, skipping every destructor on the way: nothing in this
// function owns anything. `row` holds one picture row, 3 bytes a pixel.
bool encodePng(png_structp png, png_infop info, FILE* file, const Surface& frame, const Rect& area,
               uint8_t* row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(area.width()), png_uint_32(area.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* p = frame.at(area.left, y);
        for (int x = 0; x < area.width(); ++x) {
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

bool writePng(const Surface& frame, const Rect& area, const std::string& path) {
    std::vector<uint8_t> row(size_t(area.width()) * 3);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && encodePng(png, info, file, frame, area, row.data());
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

}  // namespace tumbrix
