#include "engine/platform/sdl/software_triangles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

struct Canvas {
    int w = 32, h = 32;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(w * h), 0xFF000000u);
    PixelTarget Target() { return {pixels.data(), w, h, w, false}; }
    int Red(int x, int y) const { return static_cast<int>((pixels[static_cast<size_t>(y * w + x)] >> 16) & 0xFF); }
};

// A square as two triangles at half alpha: its diagonal must be covered once, not twice, and
// the square covers exactly the pixels whose centres lie inside.
TEST(SoftwareTriangles, SharedEdgesAreCoveredOnceAndCentresDecide) {
    for (float offset : {0.0f, 0.25f, 0.5f}) {
        Canvas c;
        const std::vector<DrawVertex> v{{{4 + offset, 4}, {}}, {{14 + offset, 4}, {}}, {{14 + offset, 14}, {}}, {{4 + offset, 14}, {}}};
        const std::vector<uint32_t> colors(4, Rgba(255, 0, 0, 128));
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        BlendTriangles(c.Target(), v, colors.data(), idx, 6);
        int covered = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int r = c.Red(x, y);
                if (r == 0) continue;
                ++covered;
                EXPECT_NEAR(r, 128, 1) << "pixel " << x << "," << y << " offset " << offset;
            }
        EXPECT_EQ(covered, 100) << offset;
    }
}

TEST(SoftwareTriangles, ColourAndAlphaFollowTheVertices) {
    Canvas c;
    // Opaque red fading to transparent along x, over black.
    const std::vector<DrawVertex> v{{{0, 0}, {}}, {{32, 0}, {}}, {{32, 32}, {}}, {{0, 32}, {}}};
    const std::vector<uint32_t> colors{Rgba(255, 0, 0, 255), Rgba(255, 0, 0, 0), Rgba(255, 0, 0, 0), Rgba(255, 0, 0, 255)};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    BlendTriangles(c.Target(), v, colors.data(), idx, 6);
    EXPECT_GT(c.Red(0, 16), 245);
    EXPECT_NEAR(c.Red(16, 16), 124, 4);
    EXPECT_LT(c.Red(31, 16), 10);
    EXPECT_EQ(c.Red(8, 3), c.Red(8, 28));  // a horizontal ramp: rows agree
}

TEST(SoftwareTriangles, NothingIsWrittenOutsideTheTarget) {
    Canvas c;
    std::vector<uint32_t> guard(64, 0x12345678u);
    std::vector<uint32_t> memory(guard);
    memory.insert(memory.end(), c.pixels.begin(), c.pixels.end());
    memory.insert(memory.end(), guard.begin(), guard.end());
    PixelTarget t{memory.data() + guard.size(), c.w, c.h, c.w, true};
    const std::vector<DrawVertex> v{{{-50, -50}, {}}, {{90, -20}, {}}, {{10, 100}, {}}};
    const std::vector<uint32_t> colors(3, Rgba(0, 255, 0, 200));
    const uint32_t idx[3] = {0, 1, 2};
    BlendTriangles(t, v, colors.data(), idx, 3);
    for (size_t i = 0; i < guard.size(); ++i) {
        EXPECT_EQ(memory[i], 0x12345678u);
        EXPECT_EQ(memory[memory.size() - 1 - i], 0x12345678u);
    }
}

}  // namespace
}  // namespace engine
