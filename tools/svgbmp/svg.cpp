/*
 * Loads SVG text and renders it to straight RGBA through librsvg and Cairo. loadDocument first
 * splices included files into one string, so librsvg sees a single document. declaredSize and
 * render each parse that string anew with open and share sizeOf, so both apply the same size
 * rules. Reading faults and include cycles throw; parse, size and render faults return nothing and
 * put a message in *error if it is not null.
 */
#include "svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace svgbmp {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What lies inside the root <svg> element, or the whole text of a fragment.
std::string partBody(const std::string& text) {
    // Cuts from the end of the first opening svg tag to the last closing one, so nested svg
    // elements stay whole. If either mark is missing, the text is used as it is.
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return text;
    const size_t start = text.find('>', open);
    const size_t end = text.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end < start) return text;
    return text.substr(start + 1, end - start - 1);
}

std::string expand(const fs::path& path, std::vector<fs::path>& stack) {
    // Canonical form makes different spellings of one path compare equal in the cycle check.
    const fs::path canonical = fs::weakly_canonical(path);
    // The stack holds only the files being expanded at the moment. A file may therefore be
    // included twice side by side, but not from within itself, directly or through others.
    for (const fs::path& p : stack)
        if (p == canonical) throw std::runtime_error("include cycle at " + path.string());
    stack.push_back(canonical);
    static const std::regex kInclude(R"(<\?include\s+([^?\s]+)\s*\?>)");
    const std::string text = readFile(path);
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), kInclude), end; it != end; ++it) {
        out.append(from, text.cbegin() + it->position());
        // Paths are relative to the file that holds the include, not to the top document.
        out += partBody(expand(path.parent_path() / (*it)[1].str(), stack));
        from = text.cbegin() + it->position() + it->length();
    }
    out.append(from, text.cend());
    stack.pop_back();
    return out;
}

struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle open(const Document& doc, std::string* error) {
    // The stream borrows doc.text without copying it, which works because the parse is finished
    // before this function returns.
    GInputStream* stream =
        g_memory_input_stream_new_from_data(doc.text.data(), gssize(doc.text.size()), nullptr);
    // Gives librsvg a base for resolving relative references, such as linked images.
    GFile* base = g_file_new_for_path(doc.path.c_str());
    GError* err = nullptr;
    RsvgHandle* h =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
    g_object_unref(base);
    g_object_unref(stream);
    if (!h) {
        // The message is copied into the string before the GError that owns it is freed.
        if (error) *error = err ? err->message : "cannot parse";
        if (err) g_error_free(err);
        return nullptr;
    }
    return Handle(h);
}

}  // namespace

std::string expandIncludes(const std::string& path) {
    std::vector<fs::path> stack;
    return expand(path, stack);
}

Document loadDocument(const std::string& path) {
    return {path, expandIncludes(path)};
}

namespace {

std::optional<Size> sizeOf(RsvgHandle* h, std::string* error) {
    double w = 0, ht = 0;
    // Fails for sizes that cannot be turned into pixels, such as percentages.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &ht)) {
        if (error) *error = "the root element needs width and height in pixels";
        return std::nullopt;
    }
    // A width of 64.5 is refused, not rounded, since callers compare sizes exactly.
    if (w != std::floor(w) || ht != std::floor(ht)) {
        if (error) *error = "width and height must be whole pixels";
        return std::nullopt;
    }
    return Size{int(w), int(ht)};
}

}  // namespace

std::optional<Size> declaredSize(const Document& doc, std::string* error) {
    Handle h = open(doc, error);
    return h ? sizeOf(h.get(), error) : std::nullopt;
}

std::optional<Image> render(const Document& doc, double scale, std::string* error) {
    Handle h = open(doc, error);
    if (!h) return std::nullopt;
    const std::optional<Size> size = sizeOf(h.get(), error);
    if (!size) return std::nullopt;
    // The scale acts through the surface size: 64 at 0.25 makes a 16 pixel surface, and the
    // viewport below stretches the drawing to fill it.
    const int w = int(std::lround(size->width * scale));
    const int ht = int(std::lround(size->height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, ht);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(w), double(ht)};
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(h.get(), cr, &viewport, &err);
    cairo_destroy(cr);
    if (!ok) {
        if (error) *error = err ? err->message : "cannot render";
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    Image img(w, ht);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ht; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(stride) * size_t(y));
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Undoes Cairo's premultiplied alpha, with a / 2 added for rounding: 100 at alpha 128
            // gives (25500 + 64) / 128 = 199. Alpha 0 has no colour to recover and would divide by
            // zero.
            const auto straight = [a](uint32_t v) {
                return a == 0 ? uint8_t(0) : uint8_t(std::min(255u, (v * 255 + a / 2) / a));
            };
            img.at(x, y) = {straight((p >> 16) & 255), straight((p >> 8) & 255), straight(p & 255),
                            uint8_t(a)};
        }
    }
    cairo_surface_destroy(surface);
    return img;
}

}  // namespace svgbmp
