#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace tumbrix {

bool writePng(const Surface& frame, const Rect& area, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(area.width()), png_uint_32(area.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<uint8_t> row(size_t(area.width()) * 3);
        for (int y = area.top; y < area.bottom; ++y) {
            const uint32_t* p = frame.row(y) + area.left;
            for (int x = 0; x < area.width(); ++x) {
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

}  // namespace tumbrix
