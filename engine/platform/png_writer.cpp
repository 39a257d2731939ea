/*
 * Turns packed ARGB pixels into a PNG file: the input is checked, the bytes are reordered into
 * rows, and libpng encodes them into an open FILE. Errors libpng raises while encoding go to
 * OnError, which stores the text in WritePng's WriteState and jumps back to its setjmp, where they
 * become a false return with a message. The FILE closes itself on return, but the libpng structs
 * have to be destroyed by hand on each way out.
 */
#include "engine/platform/png_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <png.h>

namespace engine {

namespace {

struct WriteState {
    std::string message;
};

// libpng requires its error handler not to return, so the message is stored first and the jump
// comes last.
void OnError(png_structp png, png_const_charp message) {
    static_cast<WriteState*>(png_get_error_ptr(png))->message = message ? message : "libpng error";
    png_longjmp(png, 1);
}

// Passing an empty handler replaces libpng's own, which would print warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels, int level,
              std::string& error) {
    // The sizes are widened before multiplying, so the product is not computed in int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        error = "no picture to save";
        return false;
    }
    const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    const int channels = opaque ? 3 : 4;
    // Rows in the file's byte order. Everything with a destructor is made before setjmp, so
    // libpng's longjmp back here on an error skips none.
    std::vector<png_byte> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * channels);
    // Shifts make the order independent of the machine's endianness: 0x80112233 becomes 11 22 33
    // 80, or three bytes in an opaque picture.
    for (size_t i = 0, o = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        bytes[o++] = static_cast<png_byte>(p >> 16);
        bytes[o++] = static_cast<png_byte>(p >> 8);
        bytes[o++] = static_cast<png_byte>(p);
        if (!opaque) bytes[o++] = static_cast<png_byte>(p >> 24);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = bytes.data() + static_cast<size_t>(y) * width * channels;

    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot open the file for writing";
        return false;
    }
    WriteState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = state.message;
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, std::clamp(level, 0, 9));
    // At the fast levels one cheap filter beats libpng's trial of all five, for about the same size.
    if (level <= PNG_FAST) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only now, and the unique_ptr discards fclose's
    // result, so a late write error is caught here.
    if (std::fflush(file.get()) != 0) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace engine
