// The glow behind the flag breathes slowly: it is a kept picture on a whole pixel, drawn again
// only when its alpha moves by a step a player could see, and it looks as its rings drawn live.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/ortho_camera.h"
#include "game/ingame_ui/fx_sprite.h"
#include "tests/engine/platform/offscreen_renderer.h"

namespace game {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;

const Color GLOW = Color::Hex(0xFFE6A0, 0.7f);
constexpr float SIZE = 2.4f;

struct GlowWorld : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* object = nullptr;
    FXSprite* glow = nullptr;
    engine::OrthoCamera camera{320, 240};
    DrawList list;
    void SetUp() override {
        engine.Scenes().Register("Glow", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Glow");
        engine.Scenes().ActivatePending();
        object = engine.Scenes().ActiveScene()->CreateObject("HoleGlow");
        glow = object->AddComponent<FXSprite>();
        glow->shape = FXSpriteShape::Glow;
        glow->color = GLOW;
        glow->size = SIZE;
    }
    void Draw() {
        list.Clear();
        list.SetTransform(camera.WorldToScreenTransform());
        glow->Draw(list, {camera, nullptr, 0});
    }
};

TEST_F(GlowWorld, ABreathSmallerThanAStepIsNotDrawnAgain) {
    Draw();
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_TRUE(list.Indices().empty());  // nothing of it drawn live
    const engine::LayerItem first = list.Layers()[0];

    struct Change {
        const char* name;
        float alpha;
        Vec2 at;  // world units; the camera shows 12 pixels a unit
        bool drawnAgain;
    };
    const float step = 1 / FXSprite::GLOW_ALPHA_STEPS;
    const float base = std::round(GLOW.a / step) * step;  // the middle of a step
    const Change changes[] = {
        {"within a step", base + 0.3f * step, {0, 0}, false},
        {"a fraction of a pixel over", base, {0.02f, -0.03f}, false},
        {"a whole step", base + step, {0, 0}, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        glow->SetAlpha(base);
        object->GetTransform().SetPosition({0, 0, 0});
        Draw();
        const uint64_t revision = list.Layers()[0].revision;
        glow->SetAlpha(c.alpha);
        object->GetTransform().SetPosition({c.at.x, c.at.y, 0});
        Draw();
        ASSERT_EQ(list.Layers().size(), 1u);
        const engine::LayerItem now = list.Layers()[0];
        EXPECT_EQ(now.id, first.id);
        EXPECT_EQ(now.revision != revision, c.drawnAgain);
        const Vec2 centre = camera.WorldToScreen(c.at);
        EXPECT_EQ(now.offset.x, std::round(centre.x));
        EXPECT_EQ(now.offset.y, std::round(centre.y));
    }
}

// On the screen, the kept glow at any alpha of its breath against the ten rings drawn live at
// exactly that alpha, over a dark sky where it shows most.
TEST_F(GlowWorld, LooksAsItsRingsDrawnLive) {
    engine::SdlVideo video;
    std::unique_ptr<engine::SdlDrawListRenderer> renderer;
    ASSERT_TRUE(engine::OpenOffscreen(video, renderer, camera.ScreenWidth(), camera.ScreenHeight())) << video.LastError();
    const Color sky = Color::Hex(0x0B1640);
    auto shot = [&](const DrawList& drawn) {
        video.Clear(sky);
        renderer->Render(drawn);
        renderer->EndFrame();
        engine::PixelImage image;
        EXPECT_TRUE(video.ReadPixels(image));
        return image;
    };
    int lit = 0;
    for (float alpha : {0.65f, 0.6613f, 0.675f, 0.6891f, 0.7f}) {
        SCOPED_TRACE(alpha);
        glow->SetAlpha(alpha);
        Draw();
        const engine::PixelImage kept = shot(list);
        DrawList live;
        live.SetTransform(camera.WorldToScreenTransform());
        for (int i = 10; i >= 1; --i) live.FillCircle({0, 0}, SIZE * 0.5f * static_cast<float>(i) / 10.0f, GLOW.WithAlpha(0.09f * alpha));
        const engine::PixelImage drawn = shot(live);
        int worst = 0;
        lit = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) {
                const Color p = kept.At(x, y), q = drawn.At(x, y);
                for (float d : {p.r - q.r, p.g - q.g, p.b - q.b}) worst = std::max(worst, static_cast<int>(std::lround(std::fabs(d) * 255)));
                lit += std::fabs(q.r - sky.r) > 0.1f;
            }
        EXPECT_LE(worst, 2);
        EXPECT_GT(lit, 100);  // the glow shows
    }
    renderer.reset();
    video.Close();
}

}  // namespace
}  // namespace game
