/*
 * Writes 8-bit RGB rows as a PNG into a string through libpng. encodePngRgb checks the arguments
 * and encodeInto drives libpng, which passes its output to appendBytes piece by piece.
 */
#include "platform/backends/sdl/png_encode.h"

#include <png.h>

#include <csetjmp>

namespace plat {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// Kept apart from the caller so that nothing with a destructor lives across setjmp.
bool encodeInto(const std::uint8_t* rgb, int width, int height, int pitch, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports an error by jumping back here, where setjmp then returns non-zero; both
    // structs are freed and the caller sees false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::ptrdiff_t>(y) * pitch));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encodePngRgb(const std::uint8_t* rgb, int width, int height, int pitch, std::string& out) {
    out.clear();
    // Rows may be padded, so pitch can be more than width * 3.
    if (rgb == nullptr || width <= 0 || height <= 0 || pitch < width * 3) return false;
    // A first guess to save regrowing, not a limit: 540 × 960 reserves 130,624 bytes.
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 4 + 1024);
    if (!encodeInto(rgb, width, height, pitch, &out)) {
        // An error part-way can leave bytes already written, so they are dropped.
        out.clear();
        return false;
    }
    return true;
}

}  // namespace plat
