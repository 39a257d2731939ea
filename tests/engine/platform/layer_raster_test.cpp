// A cached layer's pixels copied into place: premultiplied "over" the frame, only inside the clip.
#include "engine/platform/sdl/layer_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
namespace {

// Draws `picture` (with its corners at `vertices`) straight onto `target`, shape after shape,
// by the rules a layer is rasterised with: upright one-colour rectangles filled, the rest as
// triangles.
void DrawLive(const PixelTarget& target, const DrawList& picture, const std::vector<DrawVertex>& vertices) {
    std::vector<uint32_t> colors;
    for (const DrawVertex& v : picture.Vertices()) {
        const uint8_t c[4] = {static_cast<uint8_t>(v.color.r * 255 + 0.5f), static_cast<uint8_t>(v.color.g * 255 + 0.5f),
                              static_cast<uint8_t>(v.color.b * 255 + 0.5f), static_cast<uint8_t>(v.color.a * 255 + 0.5f)};
        uint32_t word;
        std::memcpy(&word, c, 4);
        colors.push_back(word);
    }
    const uint32_t* indices = picture.Indices().data();
    for (const DrawCommand& c : picture.Commands()) {
        for (uint32_t t = c.first; t < c.first + c.count;) {
            PixelRect rect;
            if (t + 6 <= c.first + c.count && UniformRectPixels(vertices, colors.data(), indices + t, rect)) {
                BlendRect(target, rect, colors[indices[t]]);
                t += 6;
                continue;
            }
            BlendTriangles(target, vertices, colors.data(), indices + t, 3);
            t += 3;
        }
    }
}

TEST(LayerRaster, CopiesOverTheFrameInsideTheClipOnly) {
    // Translucent and opaque shapes with feathered rims: runs of every kind, of every length.
    DrawList picture;
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> at(0, 90), radius(2, 14), unit(0, 1);
    for (int i = 0; i < 40; ++i)
        picture.FillCircle({at(rng), at(rng)}, radius(rng), Color{unit(rng), unit(rng), unit(rng), i % 4 ? unit(rng) : 1.0f});
    LayerRaster layer;
    ASSERT_TRUE(layer.Rasterise(picture, 320, 200));

    for (bool alpha : {false, true}) {
        std::vector<uint32_t> frame(120 * 100);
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
                const int lx = x - left - layer.x, ly = y - top - layer.y;
                const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1 && lx >= 0 && ly >= 0 &&
                                    lx < layer.width && ly < layer.height;
                if (!inside) {
                    ASSERT_EQ(frame[static_cast<size_t>(y * 120 + x)], want) << "outside the clip, " << x << "," << y;
                    continue;
                }
                const uint32_t s = layer.PixelAt(lx, ly), a = s >> 24;
                if (a == 0) {  // clear: the frame shows through untouched
                    ASSERT_EQ(frame[static_cast<size_t>(y * 120 + x)], want) << "under a clear pixel, " << x << "," << y;
                    continue;
                }
                blended += a < 255;
                uint32_t out = 0;
                for (int shift : {0, 8, 16, 24}) {
                    const double d = (want >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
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

// A sky-like picture (a band per colour) with discs over it and a dimmed strip below: the
// one-colour stretches, opaque or not, are kept
// as their colour, so the layer holds far less than its box, and copies the same pixels.
TEST(LayerRaster, KeepsOneColourStretchesWithoutTheirPixels) {
    constexpr int W = 400, H = 360;
    DrawList picture;
    for (int band = 0; band < 30; ++band)
        picture.FillRect({0, band * 10.0f, W, 10}, Color{0.2f, 0.5f + band * 0.01f, 0.9f, 1});
    picture.FillCircle({200, 150}, 60, Color{0.9f, 0.3f, 0.2f, 0.6f});
    picture.FillCircle({90, 80}, 30, Color{1, 1, 1, 1});
    picture.FillRect({0, 300, W, 60}, Color{0, 0, 0.1f, 0.45f});
    LayerRaster layer;
    ASSERT_TRUE(layer.Rasterise(picture, W, H));
    EXPECT_LT(layer.HeldBytes(), static_cast<size_t>(layer.width) * layer.height * sizeof(uint32_t) / 4);

    std::vector<uint32_t> copied(W * H, 0xFF000000u), live(W * H, 0xFF000000u);
    layer.CopyTo({copied.data(), W, H, W, false}, 0, 0, {0, 0, W, H});
    // The same drawing straight onto the frame, by the rules the layer was made with.
    DrawLive({live.data(), W, H, W, false}, picture, picture.Vertices());
    int differing = 0, worst = 0;
    for (int i = 0; i < W * H; ++i) {
        for (int shift : {0, 8, 16}) {
            const int d = std::abs(static_cast<int>((copied[i] >> shift) & 0xFF) - static_cast<int>((live[i] >> shift) & 0xFF));
            worst = std::max(worst, d);
            differing += d > 0;
        }
    }
    EXPECT_LE(worst, 1);  // premultiplied 8-bit over is a rounding away from live blending
    EXPECT_EQ(copied[150 * W + 10], live[150 * W + 10]);  // a band's pixel, filled as its colour
    EXPECT_EQ(copied[80 * W + 90], live[80 * W + 90]);    // the opaque disc's centre
}

// Drawn band by band, each band from the shapes that reach it, the layer must hold exactly
// the pixels of the picture drawn whole in one buffer: shapes crossing band edges or spanning
// every band, small ones inside one band, translucent rectangles between triangles (order
// matters), and shapes at far-apart columns in neighbouring bands.
TEST(LayerRaster, HoldsThePixelsOfThePictureDrawnWhole) {
    DrawList picture;
    picture.FillConvexPolygon(std::vector<Vec2>{{4, 6}, {290, 20}, {150, 203}}, Color{0.3f, 0.6f, 0.9f, 0.7f});
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> px(6, 280), py(6, 196), radius(0.6f, 24), unit(0, 1);
    for (int i = 0; i < 60; ++i) {
        const Color c{unit(rng), unit(rng), unit(rng), i % 3 ? unit(rng) : 1.0f};
        if (i % 5 == 0) picture.FillRect({px(rng), py(rng), radius(rng) * 3, radius(rng) * 2}, c);
        else if (i % 5 == 1) picture.FillRect({std::floor(px(rng)), 31.5f + 32.0f * (i % 4), 40, 1.5f}, c);  // on band edges
        else picture.FillCircle({px(rng), py(rng)}, radius(rng), c);
    }
    picture.FillRectGradient({10, 150, 200, 50}, Color{1, 0, 0, 0.5f}, Color{0, 0, 1, 1});
    picture.FillCircle({280, 40}, 3, Color{1, 1, 1, 1});  // far right just above a band edge ...
    picture.FillCircle({12, 70}, 3, Color{0, 0, 0, 1});   // ... far left just below one
    picture.StrokeCircle({150, 100}, 90, 1.5f, Color{0.1f, 0.9f, 0.2f, 0.8f});

    LayerRaster layer;
    ASSERT_TRUE(layer.Rasterise(picture, 320, 240));
    ASSERT_GT(layer.height, 4 * 32);  // several bands, the last a part one
    ASSERT_NE(layer.height % 32, 0);

    const Vec2 origin{static_cast<float>(layer.x), static_cast<float>(layer.y)};
    std::vector<DrawVertex> shifted;
    for (const DrawVertex& v : picture.Vertices()) shifted.push_back({v.position - origin, v.color});
    const int W = layer.width, H = layer.height;
    std::vector<uint32_t> whole(static_cast<size_t>(W) * H, 0u);
    DrawLive({whole.data(), W, H, W, true}, picture, shifted);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(layer.PixelAt(x, y), whole[static_cast<size_t>(y) * W + x]) << x << "," << y;
}

}  // namespace
}  // namespace engine
