// A cached layer drawn offscreen in software must look like the same drawing done live, and be
// rasterised again exactly when what shapes it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/render/cached_layer.h"
#include "engine/render/draw_list.h"
#include "tests/engine/platform/offscreen_renderer.h"

namespace engine {
namespace {

constexpr int WIDTH = 320, HEIGHT = 200;
const Color CLEAR = Color::Hex(0x335577);
// In 8-bit steps: the layer keeps premultiplied 8-bit colour, which rounds faint rims a little
// differently from blending them straight onto the frame.
constexpr int TOLERANCE = 4;

// A picture in local units around its origin: an opaque gradient band, a concave translucent
// polygon over it, thin strokes and circles whose feathered rims overlap each other.
void DrawPicture(DrawList& list, Color tint) {
    list.FillRectGradient({-60, -40, 120, 50}, Color::Hex(0xF7E1A8), Color::Hex(0x6CC24A));
    std::vector<Vec2> comb = {{-70, 20}, {70, 20}, {70, 45}};
    for (float x = 60; x > -70; x -= 16) comb.insert(comb.end(), {{x, 45}, {x - 4, 28}, {x - 8, 45}});
    comb.push_back({-70, 45});
    list.FillPolygon(comb, Color{tint.r, tint.g, tint.b, 0.55f});
    const std::vector<Vec2> path = {{-50, -30}, {-10, 5}, {25, -20}, {55, 30}};
    list.StrokePolyline(path, 3.5f, tint);
    list.FillCircle({-20, 0}, 14.3f, Color{1, 1, 1, 0.6f});
    list.FillCircle({-8, 6}, 9.7f, tint);
    list.StrokeCircle({30, -5}, 11, 1.2f, Color::Hex(0x1E2A33));
}

struct Case {
    std::string name;
    Vec2 at;        // where the picture's origin lands, pixels
    float scale;    // pixels per local unit
    float degrees;  // turn
    float opacity;
    Color tint;
};

class CachedLayerLook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreen(video, renderer, WIDTH, HEIGHT)) << video.LastError();
    }
    void TearDown() override { CloseOffscreen(video, renderer); }

    static void Place(DrawList& list, const Case& c) {
        list.Translate(c.at);
        list.Rotate(c.degrees);
        list.Scale({c.scale, c.scale});
        list.PushOpacity(c.opacity);
    }

    PixelImage Frame(const std::function<void(DrawList&)>& record) {
        DrawList list;
        record(list);
        video.Clear(CLEAR);
        renderer->Render(list);
        renderer->EndFrame();
        PixelImage image;
        EXPECT_TRUE(video.ReadPixels(image));
        return image;
    }
    PixelImage Live(const Case& c) {
        return Frame([&](DrawList& l) {
            Place(l, c);
            DrawPicture(l, c.tint);
        });
    }
    PixelImage Cached(CachedLayer& layer, const Case& c) {
        return Frame([&](DrawList& l) {
            Place(l, c);
            layer.Draw(l, CachedLayer::Digest(0, c.tint), [&](DrawList& inner) { DrawPicture(inner, c.tint); });
        });
    }

    // Largest difference of any channel over the frame, in 0..255 steps; counts the rim pixels
    // (neither clear colour nor flat fill) so a test cannot pass on a blank or edgeless frame.
    static int MaxDifference(const PixelImage& a, const PixelImage& b) {
        int worst = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const Color p = a.At(x, y), q = b.At(x, y);
                worst = std::max({worst, static_cast<int>(std::lround(std::fabs(p.r - q.r) * 255)),
                                  static_cast<int>(std::lround(std::fabs(p.g - q.g) * 255)),
                                  static_cast<int>(std::lround(std::fabs(p.b - q.b) * 255))});
            }
        return worst;
    }
    static int ChangedPixels(const PixelImage& a) {
        int n = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const Color p = a.At(x, y);
                n += std::fabs(p.r - CLEAR.r) + std::fabs(p.g - CLEAR.g) + std::fabs(p.b - CLEAR.b) > 0.02f;
            }
        return n;
    }

    SdlVideo video;
    std::unique_ptr<SdlDrawListRenderer> renderer;
};

TEST_F(CachedLayerLook, MatchesTheLiveDrawing) {
    const Color orange = Color::Hex(0xE9A56B);
    const std::vector<Case> cases = {
        {"plain", {160, 100}, 1, 0, 1, orange},
        {"scaled and turned", {150, 90}, 1.3f, 17, 1, Color::Hex(0x3FA9F5)},
        {"fading", {170, 110}, 1, 0, 0.5f, orange},
        {"hanging off the edge", {20, 190}, 1.5f, 0, 1, orange},
        {"between pixels", {160.37f, 100.62f}, 1, 0, 1, orange},
    };
    // Rasterised into the window's pixels by our own rasteriser, and played back through SDL
    // (as where the frame is not drawn in software straight into the window).
    for (bool direct : {true, false}) {
        renderer->SetDirectRaster(direct);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (direct ? ", ours" : ", through SDL"));
            CachedLayer layer;
            const PixelImage live = Live(c), cached = Cached(layer, c);
            EXPECT_GT(ChangedPixels(live), 2000);
            EXPECT_LE(MaxDifference(live, cached), TOLERANCE);
        }
    }
}

TEST_F(CachedLayerLook, MovingReusesThePixelsAndStillMatches) {
    CachedLayer layer;
    Case c{"moved", {160, 100}, 1, 0, 1, Color::Hex(0xE9A56B)};
    Cached(layer, c);
    const uint64_t before = renderer->LayerRasterisations();
    const std::vector<Vec2> places = {{101, 77}, {233, 140}, {-30, 20}};
    std::vector<PixelImage> cached;
    for (Vec2 at : places) {
        c.at = at;
        cached.push_back(Cached(layer, c));
    }
    EXPECT_EQ(renderer->LayerRasterisations(), before);
    for (size_t i = 0; i < places.size(); ++i) {
        c.at = places[i];
        EXPECT_LE(MaxDifference(Live(c), cached[i]), TOLERANCE) << places[i].x << "," << places[i].y;
    }
}

TEST_F(CachedLayerLook, RasterisedAgainWhenWhatShapesItChanges) {
    const Case base{"base", {160, 100}, 1, 0, 1, Color::Hex(0xE9A56B)};
    struct Change {
        std::string name;
        std::function<void(Case&)> apply;
    };
    const std::vector<Change> changes = {
        {"tint", [](Case& c) { c.tint = Color::Hex(0x96CBEF); }},
        {"size", [](Case& c) { c.scale = 1.6f; }},
        {"turn", [](Case& c) { c.degrees = 30; }},
        {"opacity", [](Case& c) { c.opacity = 0.4f; }},
        {"a fraction of a pixel", [](Case& c) { c.at = c.at + Vec2{0.5f, 0.5f}; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CachedLayer layer;
        Cached(layer, base);
        const uint64_t before = renderer->LayerRasterisations();
        Case changed = base;
        change.apply(changed);
        const PixelImage cached = Cached(layer, changed);
        EXPECT_EQ(renderer->LayerRasterisations(), before + 1);
        EXPECT_LE(MaxDifference(Live(changed), cached), TOLERANCE);
        EXPECT_GT(MaxDifference(Live(base), cached), 20);  // the change shows
    }
}

// A layer recorded anew frame after frame (a slow slide by fractions of a pixel) is drawn live
// while it changes, and rasterised once more when it holds still.
TEST_F(CachedLayerLook, ChangingEveryFrameIsDrawnLiveUntilItHoldsStill) {
    CachedLayer layer;
    Case c{"slide", {100, 100}, 1, 0, 1, Color::Hex(0xE9A56B)};
    Cached(layer, c);
    const uint64_t first = renderer->LayerRasterisations();
    PixelImage moving;
    for (int frame = 0; frame < 5; ++frame) {
        c.at = c.at + Vec2{0.25f, 0};
        moving = Cached(layer, c);
    }
    EXPECT_EQ(renderer->LayerRasterisations(), first + 1);  // its first change only
    const PixelImage held = Cached(layer, c);
    EXPECT_EQ(renderer->LayerRasterisations(), first + 2);  // held still: rasterised again
    const PixelImage live = Live(c);
    EXPECT_LE(MaxDifference(live, moving), TOLERANCE);
    EXPECT_LE(MaxDifference(live, held), TOLERANCE);
    EXPECT_GT(ChangedPixels(held), 1000);
}

// A drifting picture (a cloud) slides by fractions of a pixel every frame: it is rasterised
// once and copied to the whole pixel nearest its origin, where the live drawing placed there
// would be.
TEST_F(CachedLayerLook, DriftingByFractionsIsCopiedToTheNearestWholePixel) {
    struct Drift {
        std::string name;
        Case start;
        Vec2 origin;  // where the picture is drawn around, in the placed local space
        Vec2 step;    // pixels a frame
    };
    const Color orange = Color::Hex(0xE9A56B);
    const std::vector<Drift> drifts = {
        {"sideways", {"", {100.1f, 100.4f}, 1, 0, 1, orange}, {0, 0}, {0.3f, 0}},
        {"scaled, from an origin off the placed one", {"", {60.2f, 80.9f}, 1.5f, 0, 1, orange}, {40, 10}, {0.2f, -0.35f}},
    };
    for (const Drift& d : drifts) {
        SCOPED_TRACE(d.name);
        CachedLayer layer;
        Case c = d.start;
        auto drawn = [&] {
            return Frame([&](DrawList& l) {
                Place(l, c);
                layer.DrawAtWholePixel(l, d.origin, 0, [&](DrawList& inner) { DrawPicture(inner, c.tint); });
            });
        };
        drawn();
        const uint64_t first = renderer->LayerRasterisations();
        std::vector<PixelImage> cached;
        std::vector<Case> placed;  // the live picture drawn around the pixel nearest where the origin lands
        for (int frame = 0; frame < 6; ++frame) {
            c.at = c.at + d.step;
            cached.push_back(drawn());
            const Vec2 lands = c.at + d.origin * c.scale;
            placed.push_back(c);
            placed.back().at = {std::round(lands.x), std::round(lands.y)};
        }
        EXPECT_EQ(renderer->LayerRasterisations(), first);
        for (size_t i = 0; i < cached.size(); ++i) EXPECT_LE(MaxDifference(Live(placed[i]), cached[i]), TOLERANCE) << "frame " << i;
    }
}

TEST_F(CachedLayerLook, ForgottenOnceNotDrawnInAFrame) {
    CachedLayer layer;
    const Case c{"once", {160, 100}, 1, 0, 1, Color::Hex(0xE9A56B)};
    Cached(layer, c);
    EXPECT_EQ(renderer->CachedLayerCount(), 1u);
    Live(c);
    EXPECT_EQ(renderer->CachedLayerCount(), 0u);
}

}  // namespace
}  // namespace engine
