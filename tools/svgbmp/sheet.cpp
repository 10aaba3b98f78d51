/*
 * Lays out keyed pictures on one sheet and saves it as a PNG. writeSheet works in two passes: the
 * first only computes positions, because the sheet's size must be known before its surface can be
 * made, and the second draws each item at its stored place. For each item a checkerboard goes down
 * first, then the picture with its key pixels cut out, then the label above it.
 */
#include "sheet.h"

#include <cairo.h>

#include <algorithm>

namespace svgbmp {

namespace {

constexpr int kGap = 12;
constexpr int kLabelHeight = 16;

cairo_surface_t* keyedSurface(const Image& img) {
    Image shown = img;
    // Alpha is decided by colour alone; whatever the image held before is ignored.
    for (Rgba& c : shown.px) c.a = isKey(c) ? 0 : 255;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(stride) * size_t(y));
        for (int x = 0; x < img.width; ++x) {
            const Rgba& c = shown.at(x, y);
            // With alpha either 0 or 255, premultiplying changes nothing beyond zeroing the key
            // pixels. The caller must destroy the returned surface.
            row[x] = c.a ? 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b : 0;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// The clip trims squares that overrun the right and bottom edges when the size is not a multiple
// of 8.
void checkerboard(cairo_t* cr, int x, int y, int w, int h) {
    constexpr int kSquare = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * kSquare < h; ++j)
        for (int i = 0; i * kSquare < w; ++i) {
            const double v = (i + j) % 2 ? 0.78 : 0.92;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * kSquare, y + j * kSquare, kSquare, kSquare);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void drawItem(cairo_t* cr, const SheetItem& item, int x, int y, int scale) {
    const int w = item.picture.width * scale, h = item.picture.height * scale;
    checkerboard(cr, x, y + kLabelHeight, w, h);
    cairo_surface_t* s = keyedSurface(item.picture);
    cairo_save(cr);
    // Translating before scaling keeps x and y in sheet pixels.
    cairo_translate(cr, x, y + kLabelHeight);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_move_to(cr, x, y + kLabelHeight - 4);
    cairo_show_text(cr, item.label.c_str());
}

struct Placed {
    int x, y;
};

}  // namespace

bool writeSheet(const std::string& path, const std::vector<SheetItem>& items, int scale,
                int maxWidth) {
    std::vector<Placed> at;
    int x = kGap, y = kGap, rowHeight = 0, width = 0;
    for (const SheetItem& item : items) {
        // Tiny pictures still get 40 pixels, to leave room for the label.
        const int w = std::max(item.picture.width * scale, 40);
        const int h = item.picture.height * scale + kLabelHeight;
        // The first test keeps an oversized item from wrapping out of an empty row. With a limit
        // of 1800 and items 600 wide, two fit; the third would need 1236 + 600 + 12 = 1848 and
        // starts a new row.
        if (x > kGap && x + w + kGap > maxWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        at.push_back({x, y});
        x += w + kGap;
        // x already includes the gap after the item, which becomes the right margin.
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.55, 0.6, 0.68);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    for (size_t i = 0; i < items.size(); ++i) drawItem(cr, items[i], at[i].x, at[i].y, scale);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace svgbmp
