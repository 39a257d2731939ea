// Frames drawn in part (only the tiles whose drawing changed) must show exactly the pixels of
// the same frames drawn whole, over a sequence with moving and changing parts, texts, a cached
// layer that moves and changes, a change of clear colour, a resize and a frame drawn by hand.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/frame_damage.h"
#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/render/cached_layer.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

constexpr int WIDTH = 320, HEIGHT = 200;

// Frame n of a small scene: a still backdrop (a cached layer), a drifting translucent circle,
// a stroke that turns, a counter text, a HUD text that appears for a while.
struct Scene {
    CachedLayer backdrop, badge;
    Color tint = Color::Hex(0x6CC24A);
    Vec2 backdropAt{0, 0};
    bool overlay = false;  // what follows the drifting circle is marked as an overlay
    void Record(DrawList& list, int n) {
        list.Clear();
        list.PushTransform();
        list.Translate(backdropAt);
        backdrop.Draw(list, CachedLayer::Digest(0, tint), [&](DrawList& l) {
            // Reaching past the target's edges: opaque over all of it, so the clear can be skipped.
            l.FillRectGradient({-10, -10, WIDTH + 20, 140}, Color::Hex(0x5DB8F5), Color::Hex(0xCDEBFF));
            const std::vector<Vec2> hill = {{-10, 210}, {-10, 130}, {80, 110}, {170, 140}, {260, 105}, {330, 125}, {330, 210}};
            l.FillPolygon(hill, tint);
            l.FillCircle({250, 40}, 18, Color::Hex(0xFFF3B0));
        });
        list.PopTransform();
        // Slides by fractions of a pixel for a few frames (drawn live meanwhile), then rests.
        list.PushTransform();
        list.Translate({200.0f + 0.37f * static_cast<float>(std::clamp(n, 2, 5)), 140});
        badge.Draw(list, 1, [](DrawList& l) {
            l.FillRoundedRect({-30, -12, 60, 24}, 8, Color{0.1f, 0.15f, 0.2f, 0.55f});
            l.FillCircle({-16, 0}, 7, Color::Hex(0xFFC83D));
        });
        list.PopTransform();
        const float t = static_cast<float>(n);
        list.FillCircle({40 + 7.3f * t, 60 + 3 * std::sin(t)}, 12.5f, Color{1, 1, 1, 0.7f});
        if (overlay) list.MarkOverlay();
        const Vec2 c{160, 150};
        const Vec2 tip = c + Vec2{std::cos(t * 0.4f), std::sin(t * 0.4f)} * 30;
        const std::vector<Vec2> needle = {c, tip};
        list.StrokePolyline(needle, 3, Color::Hex(0x1E2A33));
        TextStyle style;
        style.sizePx = 22;
        style.outlineWidth = 2;
        list.DrawText(std::to_string(n / 2), {290, 20}, style);  // changes every other frame
        if (n >= 3 && n < 6) {
            style.anchor = TextAnchor::MiddleLeft;
            list.DrawText("Nice!", {20 + 4.0f * t, 170}, style);
        }
        // Its box's edge steps across a tile's edge (tiles are 32 pixels) while its outline and
        // descenders reach past it; and a turned one.
        style.anchor = TextAnchor::BottomRight;
        style.outlineWidth = 4;
        list.DrawText("Jgy", {63.0f + static_cast<float>(n % 4), 93.0f + static_cast<float>(n % 5)}, style);
        list.DrawText("Par 3", {200, 60}, {.sizePx = 18, .anchor = TextAnchor::MiddleLeft});
        list.PushTransform();
        list.Translate({120, 100});
        list.Rotate(10.0f * t);
        list.DrawText("spin", {0, 0}, {.sizePx = 16, .outlineWidth = 1});
        list.PopTransform();
    }
};

class FrameDamageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(video.Open({.width = WIDTH, .height = HEIGHT, .headless = true})) << video.LastError(); }
    void TearDown() override { video.Close(); }

    // Runs the sequence with damage tracking on or off; the images of every frame and the
    // share of each frame drawn again.
    std::vector<PixelImage> Run(bool tracking, std::vector<double>& shares, bool overlay = false) {
        SdlDrawListRenderer renderer(video.Renderer());
        renderer.LoadFonts();
        renderer.SetDamageTracking(tracking);
        SDL_SetWindowSize(video.Window(), WIDTH, HEIGHT);
        Scene scene;
        scene.overlay = overlay;
        DrawList list;
        std::vector<PixelImage> images;
        Color clear = Color::Hex(0x335577);
        for (int n = 0; n < 15; ++n) {
            if (n == 7) scene.tint = Color::Hex(0xF2CF8A);       // the layer recorded again
            if (n == 8) scene.backdropAt = {-5, 3};              // and moved by whole pixels
            if (n == 9) SDL_SetWindowSize(video.Window(), WIDTH - 20, HEIGHT - 10);  // smaller
            if (n == 10) SDL_SetWindowSize(video.Window(), WIDTH, HEIGHT);            // and back
            if (n == 11) clear = Color::Hex(0x112233);
            if (n == 12) {  // there and back between two frames: a new surface of the same size
                SDL_SetWindowSize(video.Window(), WIDTH / 2, HEIGHT / 2);
                SDL_SetWindowSize(video.Window(), WIDTH, HEIGHT);
            }
            scene.Record(list, n == 12 || n == 14 ? n - 1 : n);  // frames 12 and 14 repeat the one before
            if (n == 13) {
                // Drawn over by hand between frames: the next frame cannot trust the surface.
                DrawList scribble;
                scribble.FillRect({0, 0, WIDTH, HEIGHT}, Color{1, 0, 0, 1});
                renderer.Render(scribble);
            }
            renderer.DrawFrame(clear, list);
            shares.push_back(renderer.LastRedrawnShare());
            PixelImage image;
            EXPECT_TRUE(video.ReadPixels(image));
            images.push_back(image);
        }
        return images;
    }

    SdlVideo video;
};

// Frames n of two runs hold the same pixels; the first difference is named.
void ExpectSameFrames(const std::vector<PixelImage>& whole, const std::vector<PixelImage>& part) {
    ASSERT_EQ(whole.size(), part.size());
    for (size_t n = 0; n < whole.size(); ++n) {
        ASSERT_EQ(whole[n].width, part[n].width) << "frame " << n;
        ASSERT_EQ(whole[n].height, part[n].height) << "frame " << n;
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < whole[n].height; ++y)
            for (int x = 0; x < whole[n].width; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(whole[n].width) + static_cast<size_t>(x);
                if (whole[n].pixels[i] == part[n].pixels[i]) continue;
                if (differing++ == 0) firstX = x, firstY = y;
            }
        EXPECT_EQ(differing, 0) << "frame " << n << " first at " << firstX << "," << firstY;
    }
}

// The same sequence with everything after the drifting circle marked as an overlay: tiles that
// only the overlay changed are copied back from what was kept under it, and must still show
// exactly the frames drawn whole, through the layer's change, the moves, the resizes and the
// frame drawn by hand.
TEST_F(FrameDamageTest, FramesDrawnOverAKeptUnderlayMatchFramesDrawnWhole) {
    std::vector<double> wholeShares, partShares;
    const std::vector<PixelImage> whole = Run(false, wholeShares);
    const std::vector<PixelImage> part = Run(true, partShares, true);
    ExpectSameFrames(whole, part);
    EXPECT_LT(partShares[5], 0.75);
}

TEST_F(FrameDamageTest, WhatIsKeptUnderAnOverlayGoesWithIt) {
    SdlDrawListRenderer renderer(video.Renderer());
    Scene scene;
    DrawList list;
    scene.overlay = true;
    scene.Record(list, 1);
    renderer.DrawFrame(Color::Hex(0x335577), list);
    EXPECT_GT(renderer.UnderlayBytes(), 0u);
    EXPECT_LT(renderer.UnderlayBytes(), static_cast<size_t>(WIDTH * HEIGHT * 4));  // only where the overlay draws
    scene.overlay = false;
    scene.Record(list, 2);
    renderer.DrawFrame(Color::Hex(0x335577), list);
    EXPECT_EQ(renderer.UnderlayBytes(), 0u);
}

TEST_F(FrameDamageTest, FramesDrawnInPartMatchFramesDrawnWhole) {
    std::vector<double> wholeShares, partShares;
    const std::vector<PixelImage> whole = Run(false, wholeShares);
    const std::vector<PixelImage> part = Run(true, partShares);
    ExpectSameFrames(whole, part);
    for (size_t n = 0; n < wholeShares.size(); ++n) EXPECT_EQ(wholeShares[n], 1.0) << "frame " << n;
    // The tracking did draw in part where it could, and drew whole where it could not.
    EXPECT_EQ(partShares[0], 1.0);            // the first frame
    for (int n : {1, 2, 4, 5, 6}) {
        EXPECT_GT(partShares[static_cast<size_t>(n)], 0.0) << n;
        EXPECT_LT(partShares[static_cast<size_t>(n)], 0.75) << n;
    }
    EXPECT_EQ(partShares[9], 1.0);   // a new size
    EXPECT_EQ(partShares[10], 1.0);  // the old size again, on a new surface
    EXPECT_EQ(partShares[11], 1.0);  // another clear colour shows everywhere
    EXPECT_EQ(partShares[12], 1.0);  // a new surface
    EXPECT_EQ(partShares[13], 1.0);  // drawn over by hand before it
    EXPECT_EQ(partShares[14], 0.0);  // the same frame again
}

TEST_F(FrameDamageTest, AStillFrameDrawsNothing) {
    SdlDrawListRenderer renderer(video.Renderer());
    renderer.LoadFonts();
    Scene scene;
    DrawList list;
    scene.Record(list, 4);
    renderer.DrawFrame(Color::Hex(0x335577), list);
    EXPECT_EQ(renderer.LastRedrawnShare(), 1.0);
    scene.Record(list, 4);
    renderer.DrawFrame(Color::Hex(0x335577), list);
    EXPECT_EQ(renderer.LastRedrawnShare(), 0.0);
}

// A text that stays on screen keeps its rendering while its tiles are not drawn again, so the
// frame where something first moves across it does not render it afresh.
TEST_F(FrameDamageTest, TextsOnAStillScreenAreKept) {
    SdlDrawListRenderer renderer(video.Renderer());
    renderer.LoadFonts();
    Scene scene;
    DrawList list;
    scene.Record(list, 4);
    renderer.DrawFrame(Color::Hex(0x335577), list);
    const size_t texts = renderer.CachedTextCount();
    ASSERT_GT(texts, 0u);
    for (uint64_t n = 0; n <= 2 * SdlTextRenderer::IDLE_FRAMES_BEFORE_EVICTION; ++n) {
        renderer.DrawFrame(Color::Hex(0x335577), list);
        ASSERT_EQ(renderer.LastRedrawnShare(), 0.0);
    }
    EXPECT_EQ(renderer.CachedTextCount(), texts);
}

// The clear is skipped only while the first layer hides all of the target.
TEST_F(FrameDamageTest, TheClearShowsWhereTheFirstLayerNoLongerCovers) {
    for (bool tracking : {false, true}) {
        SdlDrawListRenderer renderer(video.Renderer());
        renderer.SetDamageTracking(tracking);
        CachedLayer sky;
        DrawList list;
        auto frame = [&](float dx) {
            list.Clear();
            list.Translate({dx, 0});
            sky.Draw(list, 0, [](DrawList& l) { l.FillRect({-10, -10, WIDTH + 20, HEIGHT + 20}, Color::Hex(0x5DB8F5)); });
            renderer.DrawFrame(Color{1, 0, 0, 1}, list);
            PixelImage image;
            EXPECT_TRUE(video.ReadPixels(image));
            return image.At(5, 100);
        };
        frame(0);
        const Color covered = frame(0);
        EXPECT_NEAR(covered.b, 0xF5 / 255.0f, 0.01f) << tracking;
        const Color uncovered = frame(20);  // moved right: a strip at the left is bare
        EXPECT_NEAR(uncovered.r, 1.0f, 0.01f) << tracking;
        EXPECT_NEAR(uncovered.b, 0.0f, 0.01f) << tracking;
    }
}

// An opaque backdrop over the whole target (a loading screen) hides everything drawn before it:
// the frames start there, so the scene moving beneath redraws nothing, and what shows is exactly
// the backdrop and what is drawn over it, to its edge pixels. One a pixel short of the target
// hides nothing, and frames drawn in part still match frames drawn whole.
TEST_F(FrameDamageTest, AnOpaqueBackdropOverEverythingHidesWhatLiesBeneath) {
    struct Case {
        const char* name;
        Rect backdrop;
        bool hides;
    };
    for (const Case& c : {Case{"the whole target", {0, 0, WIDTH, HEIGHT}, true}, Case{"reaching past it", {-4, -4, WIDTH + 8, HEIGHT + 8}, true},
                          Case{"a pixel short", {0, 0, WIDTH - 1, HEIGHT}, false}}) {
        SCOPED_TRACE(c.name);
        auto run = [&](bool tracking, bool withScene, std::vector<double>& shares) {
            SdlDrawListRenderer renderer(video.Renderer());
            renderer.LoadFonts();
            renderer.SetDamageTracking(tracking);
            Scene scene;
            scene.overlay = true;  // an overlay marked beneath goes hidden with the rest
            DrawList list;
            std::vector<PixelImage> images;
            for (int n = 0; n < 6; ++n) {
                if (withScene) scene.Record(list, n);
                else list.Clear();
                list.FillRectGradient(c.backdrop, Color::Hex(0x2F78D8), Color::Hex(0x8ED0FF));
                list.FillCircle({160, 90 + (n >= 3 ? 8.0f : 0.0f)}, 20, Color::Hex(0xFFFFFF));  // a logo that drops once
                renderer.DrawFrame(Color::Hex(0x335577), list);
                shares.push_back(renderer.LastRedrawnShare());
                PixelImage image;
                EXPECT_TRUE(video.ReadPixels(image));
                images.push_back(image);
            }
            return images;
        };
        std::vector<double> wholeShares, partShares, bareShares;
        const std::vector<PixelImage> whole = run(false, true, wholeShares);
        ExpectSameFrames(whole, run(true, true, partShares));
        if (!c.hides) {
            EXPECT_GT(partShares[1], 0.1);  // the scene beneath still counts
            continue;
        }
        ExpectSameFrames(whole, run(false, false, bareShares));
        EXPECT_EQ(partShares[1], 0.0);  // the scene moved beneath, nothing else did
        EXPECT_EQ(partShares[2], 0.0);
        EXPECT_GT(partShares[3], 0.0);  // the logo dropped
        EXPECT_LT(partShares[3], 0.2);
    }
}

// Tiles are compared in drawing order: the same things in another order are a change there.
TEST(FrameDamage, TilesChangeWithWhatIsDrawnThereAndItsOrder) {
    FrameDamage damage;
    ClipRegion region;
    auto frame = [&](const std::vector<std::pair<PixelRect, uint64_t>>& items) {
        damage.Begin(100, 64, 7);
        for (const auto& [box, digest] : items) damage.Add(box, digest);
        return damage.Finish(true, region);
    };
    const PixelRect a{0, 0, 10, 10}, b{5, 5, 40, 20};
    EXPECT_EQ(frame({{a, 1}, {b, 2}}), 1.0);  // nothing to compare with yet
    EXPECT_EQ(frame({{a, 1}, {b, 2}}), 0.0);
    EXPECT_GT(frame({{b, 2}, {a, 1}}), 0.0);  // order swapped where they overlap
    EXPECT_EQ(frame({{b, 2}, {a, 1}}), 0.0);
    const double moved = frame({{b, 2}, {{60, 40, 100, 50}, 1}});  // a left its tile for others
    EXPECT_DOUBLE_EQ(moved, 4.0 / 8.0);  // of 4 x 2 tiles of 32 pixels: its old one and 3 new
    ASSERT_EQ(region.Bands(), 2);
    ASSERT_EQ(region.runs.size(), 2u);
    EXPECT_EQ(region.runs[0].x0, 0);
    EXPECT_EQ(region.runs[0].x1, 32);
    EXPECT_EQ(region.runs[1].x0, 32);
    EXPECT_EQ(region.runs[1].x1, 100);  // the tile reaching past the edge is cut to the target
}


// Keeping what lies under an overlay is spread over frames: at most so many tiles a frame, in
// reading order, the rest on the frames after, until all the overlay draws on are kept.
TEST(FrameDamage, TilesUnderAnOverlayAreKeptAFewAFrame) {
    FrameDamage damage;
    ClipRegion region, redraw, restore, keep;
    std::vector<uint64_t> kept(4 * 2, 0);  // 4 x 2 tiles of 32 pixels
    auto frame = [&](uint64_t dimDigest) {
        damage.Begin(128, 64, 7);
        damage.Add({0, 0, 128, 64}, 1);  // the scene beneath, at rest
        damage.MarkPrefix();
        damage.Add({0, 0, 128, 64}, dimDigest);  // a dim over all of it, fading
        damage.Finish(true, region);
        damage.SplitByPrefix(kept, redraw, restore);
        damage.KeepPrefix(kept, keep, 3);
        size_t taken = 0;
        for (const ClipRegion::Run& r : keep.runs) taken += static_cast<size_t>(r.x1 - r.x0) / 32;
        return taken;
    };
    EXPECT_EQ(frame(100), 3u);  // all drawn; the first three of the top row kept
    ASSERT_EQ(keep.runs.size(), 1u);
    EXPECT_EQ(keep.runs.front().x0, 0);
    EXPECT_EQ(keep.runs.front().x1, 96);
    EXPECT_EQ(frame(101), 3u);  // the three kept are copied back; the next three kept
    EXPECT_EQ(restore.runs.size(), 1u);
    EXPECT_EQ(frame(102), 2u);
    EXPECT_EQ(frame(103), 0u);  // all kept: every tile is copied back, none drawn again
    EXPECT_TRUE(redraw.IsEmpty());
    EXPECT_EQ(std::count(kept.begin(), kept.end(), uint64_t{0}), 0);
}

}  // namespace
}  // namespace engine
