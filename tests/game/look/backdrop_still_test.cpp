// The sky and far range are kept as a picture while the camera rests; the clouds keep drifting
// over it, and a camera move or a new look draws the sky afresh at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/ortho_camera.h"
#include "game/look/backdrop.h"

namespace game {
namespace {

using engine::Color;
using engine::DrawList;

// The scene's object holds the backdrop, so the pointer here is only borrowed. One camera and one
// list serve all the draws of a test, so what changes between two draws is what the test itself
// changed.
struct BackdropWorld : ::testing::Test {
    engine::Engine engine;
    Backdrop* backdrop = nullptr;
    engine::OrthoCamera camera{1920, 1080};
    DrawList list;
    void SetUp() override {
        engine.Scenes().Register("Sky", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Sky");
        // The scene has to be made active first: the next line builds the backdrop inside the
        // active one.
        engine.Scenes().ActivatePending();
        backdrop = engine.Scenes().ActiveScene()->CreateObject("Backdrop")->AddComponent<Backdrop>();
        backdrop->SetPalette(PaletteFor(E::EnvironmentType::HillDay));
    }
    void Draw(double time) {
        // Without this the vertices and layers of the draw before would be counted again.
        list.Clear();
        list.SetTransform(camera.WorldToScreenTransform());
        backdrop->Draw(list, {camera, nullptr, time});
    }
    bool Shows(Color c) const {
        // Alpha is left out, so a see-through vertex matches too.
        auto same = [&](const engine::DrawVertex& v) {
            return std::fabs(v.color.r - c.r) < 1e-4f && std::fabs(v.color.g - c.g) < 1e-4f && std::fabs(v.color.b - c.b) < 1e-4f;
        };
        // A colour may sit in the loose vertices (drawn afresh) or in a layer's content (kept), so
        // both are searched.
        if (std::any_of(list.Vertices().begin(), list.Vertices().end(), same)) return true;
        for (const engine::LayerItem& layer : list.Layers())
            if (std::any_of(layer.content->Vertices().begin(), layer.content->Vertices().end(), same)) return true;
        return false;
    }
};

TEST_F(BackdropWorld, ARestingSkyIsKeptWhileTheCloudsDrift) {
    Draw(1.0);
    EXPECT_TRUE(list.Layers().empty());
    Draw(1.0 + 1 / 60.0);
    ASSERT_EQ(list.Layers().size(), 1u);
    // An unchanged revision on the next frame shows that the layer was kept and not rebuilt.
    const uint64_t revision = list.Layers()[0].revision;
    // A copy, because the next Draw clears the list.
    const std::vector<engine::DrawVertex> clouds = list.Vertices();
    ASSERT_FALSE(clouds.empty());  // drawn afresh over the kept sky
    Draw(1.0 + 2 / 60.0);
    ASSERT_EQ(list.Layers().size(), 1u);
    EXPECT_EQ(list.Layers()[0].revision, revision);
    ASSERT_FALSE(list.Vertices().empty());
    EXPECT_NE(list.Vertices()[0].position.x, clouds[0].position.x);  // they moved on
}

TEST_F(BackdropWorld, ACameraMoveOrANewLookIsDrawnAfreshAtOnce) {
    Draw(1.0);
    // Same time, same camera: a second identical draw is enough for the sky to be kept.
    Draw(1.0);
    ASSERT_EQ(list.Layers().size(), 1u);
    camera.SetPosition({3.3f, 0.7f});
    Draw(1.0);
    EXPECT_TRUE(list.Layers().empty());
    Draw(1.0);
    ASSERT_EQ(list.Layers().size(), 1u);

    const EnvironmentPalette desert = PaletteFor(E::EnvironmentType::Desert);
    // Makes the later finds count: the desert colour is not already in the hill picture.
    EXPECT_FALSE(Shows(desert.skyTop));
    backdrop->SetPalette(desert);
    Draw(1.0);
    EXPECT_TRUE(list.Layers().empty());
    EXPECT_TRUE(Shows(desert.skyTop));
    Draw(1.0);
    ASSERT_EQ(list.Layers().size(), 1u);
    // With a layer in use again, the colour may now be found in its content.
    EXPECT_TRUE(Shows(desert.skyTop));
}

TEST_F(BackdropWorld, AtNightTheStarsTwinkleBetweenTheKeptSkyAndRange) {
    backdrop->SetPalette(PaletteFor(E::EnvironmentType::HillNight));
    Draw(1.0);
    Draw(1.5);
    ASSERT_EQ(list.Layers().size(), 2u);
    std::vector<float> alphas;
    // Only the loose vertices are read here, not the two layers, so a change comes from what is
    // drawn afresh.
    for (const auto& v : list.Vertices()) alphas.push_back(v.color.a);
    Draw(2.0);
    ASSERT_EQ(list.Layers().size(), 2u);
    std::vector<float> later;
    for (const auto& v : list.Vertices()) later.push_back(v.color.a);
    EXPECT_NE(alphas, later);
}

}  // namespace
}  // namespace game
