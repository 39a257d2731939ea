// Draws a small play-like frame offscreen and checks the pixels that come back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/render/draw_list.h"
#include "tests/engine/platform/offscreen_renderer.h"

namespace engine {
namespace {

constexpr int WIDTH = 640, HEIGHT = 360;
const Color SKY_TOP = Color::Hex(0x5DB8F5), SKY_HORIZON = Color::Hex(0xCDEBFF);
const Color HILLS = Color::Hex(0x9BD38A), GRASS = Color::Hex(0x6CC24A), SOIL = Color::Hex(0x8A5A3B);
const Color WATER = Color::Hex(0x3FA9F5), DARK = Color::Hex(0x1E2A33);
const Vec2 BALL{300, 213};  // resting on the ground
constexpr float BALL_RADIUS = 12;

std::string BuildDirFile(const std::string& name) {
    char* base = SDL_GetBasePath();  // the test binary lives in the build dir
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir + name;
}

// Surface height of the ground at x: a rolling slope, then a pond between two banks.
float GroundY(float x) {
    const float slope = 226 - 14 * std::sin(std::min(x, 360.0f) * 0.012f);
    if (x < 360) return slope;
    if (x < 400) return slope + (x - 360) / 40 * (280 - slope);  // bank down into the pond
    if (x < 500) return 280;
    if (x < 540) return 280 - (x - 500) * 1.5f;
    return 220;
}

void DrawScene(DrawList& list) {
    list.FillRectGradient({0, 0, WIDTH, HEIGHT}, SKY_TOP, SKY_HORIZON);
    std::vector<Vec2> hills;
    for (int x = 0; x <= WIDTH; x += 8) hills.push_back({static_cast<float>(x), 170 - 40 * std::sin(static_cast<float>(x) * 0.01f + 1)});
    hills.push_back({WIDTH, HEIGHT});
    hills.push_back({0, HEIGHT});
    list.FillPolygon(hills, HILLS);

    // Water first: the ground hides the parts of the rect below its surface, leaving the pond.
    list.FillRect({350, 250, 200, 40}, WATER.WithAlpha(0.6f));
    const std::vector<Vec2> waterLine = {{350, 250}, {550, 250}};
    list.StrokePolyline(waterLine, 2, {1, 1, 1, 0.7f});

    // Concave ground with a lighter strip along its surface.
    std::vector<Vec2> surface;
    for (int x = 0; x <= WIDTH; x += 4) surface.push_back({static_cast<float>(x), GroundY(static_cast<float>(x))});
    std::vector<Vec2> ground = surface;
    ground.push_back({WIDTH, HEIGHT});
    ground.push_back({0, HEIGHT});
    list.FillPolygonGradient(ground, {220, SOIL, HEIGHT, Color::Lerp(SOIL, {0, 0, 0, 1}, 0.25f)});
    std::vector<Vec2> strip = surface;
    for (auto it = surface.rbegin(); it != surface.rend(); ++it) strip.push_back(*it + Vec2{0, 14});
    list.FillPolygon(strip, GRASS);

    list.FillCircle(BALL, BALL_RADIUS, {1, 1, 1, 1});
    list.StrokeCircle(BALL, BALL_RADIUS, 1.5f, DARK);

    TextStyle title;
    title.sizePx = 40;
    title.outlineWidth = 3;
    title.outlineColor = DARK;
    list.DrawText("Flickmoor", {WIDTH / 2.0f, 40}, title);
}

class RenderSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreen(video, renderer, WIDTH, HEIGHT)) << video.LastError();
        ASSERT_TRUE(renderer->LoadFonts());
    }
    void TearDown() override { CloseOffscreen(video, renderer); }

    PixelImage RenderFrame(const DrawList& list, Color clear = {0, 0, 0, 1}) {
        video.Clear(clear);
        renderer->Render(list);
        PixelImage image;
        EXPECT_TRUE(video.ReadPixels(image));
        return image;
    }

    SdlVideo video;
    std::unique_ptr<SdlDrawListRenderer> renderer;
};

bool IsBetween(float v, float a, float b) { return v > std::min(a, b) + 0.02f && v < std::max(a, b) - 0.02f; }

TEST_F(RenderSmoke, SceneHasSkyGroundBallAndText) {
    EXPECT_EQ(video.OutputWidth(), WIDTH);
    EXPECT_EQ(video.OutputHeight(), HEIGHT);
    DrawList list;
    DrawScene(list);
    const PixelImage image = RenderFrame(list);
    ASSERT_EQ(image.width, WIDTH);

    const Color sky = image.At(20, 8);
    EXPECT_GT(sky.b, 0.85f);
    EXPECT_GT(sky.b, sky.r + 0.2f);
    const Color skyLow = image.At(20, 120);
    EXPECT_GT(skyLow.r, sky.r);  // the gradient brightens towards the horizon

    const Color grass = image.At(100, static_cast<int>(GroundY(100)) + 7);
    EXPECT_GT(grass.g, grass.r + 0.2f);
    EXPECT_GT(grass.g, grass.b + 0.3f);
    const Color soil = image.At(100, 320);
    EXPECT_GT(soil.r, soil.b + 0.15f);
    EXPECT_LT(soil.g, grass.g);

    const Color ball = image.At(static_cast<int>(BALL.x), static_cast<int>(BALL.y));
    EXPECT_GT(ball.r, 0.97f);
    EXPECT_GT(ball.g, 0.97f);
    EXPECT_GT(ball.b, 0.97f);
    // The outline ring is dark where the ball meets the sky.
    const Color rim = image.At(static_cast<int>(BALL.x), static_cast<int>(BALL.y - BALL_RADIUS));
    EXPECT_LT(rim.r + rim.g + rim.b, 1.8f);

    // Translucent water: the hills show through, tinted blue.
    const Color water = image.At(450, 270);
    EXPECT_GT(water.b, water.r + 0.2f);
    EXPECT_GT(water.b, HILLS.b + 0.15f);
    EXPECT_GT(water.g, WATER.g * 0.6f + 0.05f);

    // Title: white fill and dark outline both present around its anchor.
    int white = 0, dark = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 220; x < 420; ++x) {
            const Color c = image.At(x, y);
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++white;
            if (c.r + c.g + c.b < 0.6f) ++dark;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(dark, 300);

    const std::string path = BuildDirFile("render_smoke.png");
    ASSERT_TRUE(video.SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, WIDTH);
    EXPECT_EQ(loaded->h, HEIGHT);
    SDL_FreeSurface(loaded);
}

// Edges are feathered in the pixels, not only in the vertices: a transparent target shows
// partial alpha all around a circle and along a slanted polygon edge.
TEST_F(RenderSmoke, EdgesHaveIntermediateAlpha) {
    SDL_Texture* target = SDL_CreateTexture(video.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 200, 200);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_SetRenderTarget(video.Renderer(), target), 0);
    DrawList list;
    list.FillCircle({60, 60}, 30, {1, 1, 1, 1});
    const std::vector<Vec2> wedge = {{110, 190}, {190, 110}, {190, 190}};
    list.FillPolygon(wedge, {1, 1, 1, 1});
    const PixelImage image = RenderFrame(list, {0, 0, 0, 0});
    SDL_SetRenderTarget(video.Renderer(), nullptr);
    SDL_DestroyTexture(target);

    EXPECT_EQ(image.At(60, 60).a, 1.0f);
    EXPECT_EQ(image.At(5, 5).a, 0.0f);
    int partial = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) partial += image.At(x, y).a > 0.05f && image.At(x, y).a < 0.95f;
    EXPECT_GT(partial, 100);  // about one pixel all round a 30-pixel circle (circumference 188)
    EXPECT_LT(partial, 600);  // ...but not a blur
    // Each row across the diagonal passes through partly covered pixels.
    for (int y = 120; y < 180; y += 7) {
        bool found = false;
        for (int x = 100; x < 200; ++x) found |= IsBetween(image.At(x, y).a, 0, 1);
        EXPECT_TRUE(found) << "row " << y;
    }
}

TEST_F(RenderSmoke, TranslucentShapesBlendWithoutSeams) {
    // Triangles of one translucent polygon must not overlap: seams would show as darker lines.
    DrawList list;
    std::vector<Vec2> comb = {{10, 10}, {300, 10}, {300, 150}};
    for (int x = 290; x > 10; x -= 20) comb.insert(comb.end(), {{float(x), 150}, {float(x - 5), 60}, {float(x - 10), 150}});
    comb.push_back({10, 150});
    list.FillPolygon(comb, {0, 0, 1, 0.5f});
    const PixelImage image = RenderFrame(list, {1, 1, 1, 1});
    const Color expected{0.5f, 0.5f, 1, 1};
    for (int y = 14; y < 56; y += 3)
        for (int x = 14; x < 296; ++x) {
            const Color c = image.At(x, y);
            ASSERT_NEAR(c.r, expected.r, 0.02f) << x << "," << y;
            ASSERT_NEAR(c.b, expected.b, 0.02f) << x << "," << y;
        }
}

TEST_F(RenderSmoke, TextSitsOnItsAnchor) {
    struct Case {
        TextAnchor anchor;
        Vec2 expectedBoxFactor;  // where the anchor lies within the drawn text's bounds
    };
    for (const Case& c : {Case{TextAnchor::TopLeft, {0, 0}}, Case{TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                          Case{TextAnchor::BottomRight, {1, 1}}}) {
        DrawList list;
        TextStyle style;
        style.sizePx = 48;
        style.anchor = c.anchor;
        list.DrawText("HHHH", {320, 180}, style);
        const PixelImage image = RenderFrame(list);
        int minX = WIDTH, maxX = -1, minY = HEIGHT, maxY = -1;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (image.At(x, y).r > 0.5f) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        ASSERT_GE(maxX, 0) << "no text drawn";
        const Vec2 measured = renderer->MeasureText("HHHH", 48, true);
        // Measured is the advance width; the ink stops short of it by the side bearings.
        EXPECT_LE(maxX - minX, measured.x);
        EXPECT_GE(maxX - minX, 0.85f * measured.x);
        // Capital letters fill most of the line box but not its descent: allow for that margin.
        EXPECT_NEAR(minX + (maxX - minX) * c.expectedBoxFactor.x, 320, 6);
        EXPECT_NEAR(minY + (maxY - minY) * c.expectedBoxFactor.y, 180, 14);
    }
}

// Texts are blended by hand where the frame is rasterised in software; SDL's own copy is what
// they must match. At a font's own size they agree to a level of rounding per channel; a scaled
// text lands within the two pixels SDL's whole-pixel copy rectangle moves it by, with as much ink.
TEST_F(RenderSmoke, TextBlendedByHandMatchesSdlsOwnCopy) {
    struct Case {
        const char* name;
        float sizePx;  // 37 and 61 are drawn from a nearby font size, scaled
        float outline;
        float alpha;
        Vec2 at;
    };
    for (const Case& c : {Case{"whole size", 30, 0, 1, {200.0f, 120.0f}}, Case{"whole size, fading", 30, 2, 0.45f, {100.0f, 60.0f}},
                          Case{"scaled, outlined", 61, 3, 1, {320.4f, 180.6f}}, Case{"scaled, fading", 37, 2, 0.45f, {100.7f, 60.2f}}}) {
        SCOPED_TRACE(c.name);
        DrawList list;
        TextStyle style;
        style.sizePx = c.sizePx;
        style.outlineWidth = c.outline;
        style.outlineColor = DARK;
        style.color = Color{1, 0.9f, 0.3f, c.alpha};
        list.DrawText("Par 3, go!", c.at, style);
        renderer->SetDirectRaster(false);
        const PixelImage sdl = RenderFrame(list, SKY_TOP);
        renderer->SetDirectRaster(true);
        const PixelImage ours = RenderFrame(list, SKY_TOP);
        struct Ink {
            int x0 = WIDTH, y0 = HEIGHT, x1 = -1, y1 = -1, pixels = 0;
        };
        auto ink = [&](const PixelImage& image) {
            Ink k;
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x)
                    if (image.pixels[static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)] != image.pixels[0])
                        k = {std::min(k.x0, x), std::min(k.y0, y), std::max(k.x1, x), std::max(k.y1, y), k.pixels + 1};
            return k;
        };
        const Ink a = ink(sdl), b = ink(ours);
        ASSERT_GT(a.pixels, 0) << "SDL drew nothing";
        const bool scaled = c.sizePx != 30;
        for (auto [p, q] : {std::pair{a.x0, b.x0}, {a.y0, b.y0}, {a.x1, b.x1}, {a.y1, b.y1}}) EXPECT_NEAR(p, q, scaled ? 2 : 0);
        EXPECT_NEAR(b.pixels, a.pixels, a.pixels / (scaled ? 10 : 100));
        if (scaled) continue;
        int far = 0;
        for (size_t i = 0; i < sdl.pixels.size(); ++i) {
            const Color p = sdl.At(static_cast<int>(i % WIDTH), static_cast<int>(i / WIDTH));
            const Color q = ours.At(static_cast<int>(i % WIDTH), static_cast<int>(i / WIDTH));
            far += std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) > 2.5f / 255;
        }
        EXPECT_EQ(far, 0);
    }
}

TEST_F(RenderSmoke, MeasuredTextScalesWithSizeAndLines) {
    const Vec2 small = renderer->MeasureText("Level 12", 40, true);
    const Vec2 big = renderer->MeasureText("Level 12", 80, true);
    const Vec2 regular = renderer->MeasureText("Level 12", 40, false);
    const Vec2 twoLines = renderer->MeasureText("Level 12\nLevel", 40, true);
    EXPECT_GT(small.x, 100);
    EXPECT_NEAR(big.x / small.x, 2.0f, 0.1f);
    EXPECT_GT(small.x, regular.x);
    EXPECT_FLOAT_EQ(twoLines.x, small.x);
    EXPECT_GT(twoLines.y, 1.8f * small.y);
    EXPECT_EQ(renderer->MeasureText("", 40, true).x, 0);
}

TEST_F(RenderSmoke, TextTexturesAreReusedThenEvicted) {
    TextStyle style;
    style.outlineWidth = 2;
    for (int frame = 0; frame < 3; ++frame) {
        DrawList list;
        list.PushOpacity(1.0f - 0.3f * static_cast<float>(frame));  // a fade reuses the texture
        list.DrawText("Score", {100, 100}, style);
        list.DrawText("Score", {300, 100}, style);
        renderer->Render(list);
        renderer->EndFrame();
        EXPECT_EQ(renderer->CachedTextCount(), 1u);
    }
    DrawList other;
    other.DrawText("Best", {100, 100}, style);
    for (uint64_t frame = 0; frame <= SdlTextRenderer::IDLE_FRAMES_BEFORE_EVICTION; ++frame) {
        renderer->Render(other);
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->CachedTextCount(), 1u);  // "Score" gone, "Best" kept
}

TEST(SdlVideo, NoDisplayIsAnErrorNotACrash) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    SdlVideo video;
    VideoConfig config;
    EXPECT_FALSE(video.Open(config));
    EXPECT_FALSE(video.IsOpen());
    EXPECT_FALSE(video.LastError().empty());
    EXPECT_FALSE(video.SaveScreenshot(BuildDirFile("never.png")));
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    config.headless = true;
    EXPECT_TRUE(video.Open(config)) << video.LastError();  // and a later headless open still works
}

}  // namespace
}  // namespace engine
