// A cached layer's pixels copied into place: premultiplied "over" the frame, only inside the clip.
#include "engine/platform/sdl/layer_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
namespace {

// Rasterises one random picture, copies it into a noise-filled frame, then recomputes each pixel
// in floating point from a copy of the frame taken beforehand. Pixels outside the clip or the
// layer, or under fully clear layer pixels, must stay bit-identical; the others may differ by one
// step per channel. The same layer serves both an opaque target and one with alpha.
TEST(LayerRaster, CopiesOverTheFrameInsideTheClipOnly) {
    // Translucent and opaque shapes with feathered rims: runs of every kind, of every length.
    DrawList picture;
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> at(0, 90), radius(2, 14), unit(0, 1);
    // Every fourth circle is opaque, ten of the forty, so solid runs occur among translucent ones.
    for (int i = 0; i < 40; ++i)
        picture.FillCircle({at(rng), at(rng)}, radius(rng), Color{unit(rng), unit(rng), unit(rng), i % 4 ? unit(rng) : 1.0f});
    LayerRaster layer;
    ASSERT_TRUE(layer.Rasterise(picture, 320, 200));

    for (bool alpha : {false, true}) {
        std::vector<uint32_t> frame(120 * 100);
        // A target without alpha starts with its top byte at 255; the other gets random alpha as
        // well.
        for (uint32_t& p : frame) p = rng() | (alpha ? 0 : 0xFF000000u);
        std::vector<uint32_t> expected = frame;
        const PixelTarget target{frame.data(), 120, 100, 120, alpha};
        const int left = 7, top = -3;
        const PixelRect clip{13, 4, 101, 77};
        layer.CopyTo(target, left, top, clip);

        int blended = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                uint32_t& want = expected[static_cast<size_t>(y * 120 + x)];
                // layer.x and layer.y offset the stored pixels from the picture's origin, so both
                // come off: frame pixel (13, 4) reads layer pixel (6 - layer.x, 7 - layer.y).
                const int lx = x - left - layer.x, ly = y - top - layer.y;
                const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1 && lx >= 0 && ly >= 0 &&
                                    lx < layer.width && ly < layer.height;
                if (!inside) {
                    ASSERT_EQ(frame[static_cast<size_t>(y * 120 + x)], want) << "outside the clip, " << x << "," << y;
                    continue;
                }
                const uint32_t s = layer.pixels[static_cast<size_t>(ly * layer.width + lx)], a = s >> 24;
                if (a == 0) {  // clear: the frame shows through untouched
                    ASSERT_EQ(frame[static_cast<size_t>(y * 120 + x)], want) << "under a clear pixel, " << x << "," << y;
                    continue;
                }
                blended += a < 255;
                // Built apart from want, whose old channels are still being read as the
                // destination.
                uint32_t out = 0;
                for (int shift : {0, 8, 16, 24}) {
                    const double d = (want >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
                    // Source colour is already multiplied by its alpha, so only the frame is
                    // scaled: source 100 with alpha 128 over 200 gives 100 + 200 * 127 / 255 =
                    // 199.6, rounded to 200.
                    const uint32_t v = static_cast<uint32_t>(std::min(255.0, std::floor(sc + d * (255 - a) / 255.0 + 0.5)));
                    out |= v << shift;
                }
                if (!alpha) out |= 0xFF000000u;
                want = out;
                const uint32_t got = frame[static_cast<size_t>(y * 120 + x)];
                for (int shift : {0, 8, 16, 24})
                    ASSERT_LE(std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((out >> shift) & 0xFF)), 1)
                        << x << "," << y << (alpha ? " with alpha" : "");
            }
        EXPECT_GT(blended, 500);  // the translucent runs were exercised
    }
}

}  // namespace
}  // namespace engine
