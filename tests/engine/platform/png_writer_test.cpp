// Screenshots written at a chosen zlib level read back pixel for pixel, whichever the level,
// with the alpha kept where the picture has any.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/platform/png_writer.h"

namespace engine {
namespace {

// Test pictures are built in memory as ARGB words, written through WritePng to a temporary file,
// and loaded again with SDL_image for comparison. The parameterised test takes one picture through
// that round trip for each level and alpha choice. The plain tests compare file sizes between
// levels and check that bad input is refused with a message.
std::string TempPng(const std::string& name) {
    // The process id keeps test processes running at once from sharing a file; within one process
    // the name must differ.
    return (std::filesystem::temp_directory_path() / ("flickmoor-png-" + std::to_string(::getpid()) + "-" + name)).string();
}

// A gradient with stripes: some runs for zlib to find, and every channel different.
std::vector<uint32_t> Picture(int w, int h, bool translucent) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha wraps within a row and starts at 0, so pixel (0,0) is fully clear yet has blue
            // 0xD0: its colour must survive the round trip too.
            const uint32_t a = translucent ? static_cast<uint32_t>((x * 7 + y) % 256) : 0xFF;
            const uint32_t r = static_cast<uint32_t>(x * 255 / w), g = static_cast<uint32_t>(y * 255 / h);
            const uint32_t b = (x / 8) % 2 ? 0x20 : 0xD0;
            p[static_cast<size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return p;
}

// Returns an empty vector when loading or converting fails, leaving w and h as the caller set
// them.
std::vector<uint32_t> ReadBack(const std::string& path, int& w, int& h, bool& hasAlpha) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    // Asked of the loaded surface, because the converted one has an alpha channel whatever the
    // file held.
    hasAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {};
    w = argb->w;
    h = argb->h;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    // Copied row by row, since a surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * w], static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch, w * 4);
    SDL_FreeSurface(argb);
    return out;
}

struct PngCase {
    const char* name;
    int level;
    bool translucent;
};

class PngLevels : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngLevels, ReadsBackExactly) {
    const PngCase& c = GetParam();
    const int w = 67, h = 41;  // odd sizes: no row lines up with anything
    const auto pixels = Picture(w, h, c.translucent);
    const std::string path = TempPng(std::string(c.name) + ".png");
    std::string error;
    ASSERT_TRUE(WritePng(path, w, h, pixels, c.level, error)) << error;
    int rw = 0, rh = 0;
    bool alpha = false;
    const auto back = ReadBack(path, rw, rh, alpha);
    // Removed before the checks, so a failing assertion leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    // An opaque picture must come back without an alpha channel, not merely with alpha at 255.
    EXPECT_EQ(alpha, c.translucent);
    EXPECT_EQ(back, pixels);
}

// Level 42 lies outside zlib's 0 to 9 and must still write a readable file.
INSTANTIATE_TEST_SUITE_P(Levels, PngLevels,
                         ::testing::Values(PngCase{"Fast", PNG_FAST, false}, PngCase{"Default", PNG_DEFAULT, false},
                                           PngCase{"Smallest", PNG_SMALLEST, false}, PngCase{"Stored", 0, false},
                                           PngCase{"FastTranslucent", PNG_FAST, true},
                                           PngCase{"OutOfRangeTranslucent", 42, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngWriter, AHigherLevelIsNoLargerAndTheFastOneStillCompresses) {
    const int w = 320, h = 180;
    const auto pixels = Picture(w, h, false);
    std::string error;
    const std::string fast = TempPng("fast.png"), small = TempPng("small.png");
    ASSERT_TRUE(WritePng(fast, w, h, pixels, PNG_FAST, error)) << error;
    ASSERT_TRUE(WritePng(small, w, h, pixels, PNG_SMALLEST, error)) << error;
    const auto fastSize = std::filesystem::file_size(fast), smallSize = std::filesystem::file_size(small);
    std::filesystem::remove(fast);
    std::filesystem::remove(small);
    EXPECT_LE(smallSize, fastSize);
    // The bound is a quarter of the raw RGB size: 320 * 180 * 3 / 4 = 43200 bytes.
    EXPECT_LT(fastSize, static_cast<uintmax_t>(w) * h * 3 / 4);
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-folder/flickmoor/x.png", 4, 4, std::vector<uint32_t>(16, 0xFF000000u), PNG_FAST, error));
    EXPECT_FALSE(error.empty());
    // Emptied so the next check cannot pass on the first failure's message.
    error.clear();
    // 15 pixels for a 4 x 4 picture: refused, with no file left at the path.
    EXPECT_FALSE(WritePng(TempPng("short.png"), 4, 4, std::vector<uint32_t>(15, 0xFF000000u), PNG_FAST, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(TempPng("short.png")));
}

}  // namespace
}  // namespace engine
