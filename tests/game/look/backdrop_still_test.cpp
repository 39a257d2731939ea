// The sky and far range are kept as a picture while the camera rests; the clouds keep drifting
// over it as kept pictures of their own, a whole pixel at a time, and a camera move or a new
// look draws the sky afresh at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/ortho_camera.h"
#include "game/look/backdrop.h"

namespace game {
namespace {

using engine::Color;
using engine::DrawList;

struct BackdropWorld : ::testing::Test {
    engine::Engine engine;
    Backdrop* backdrop = nullptr;
    engine::OrthoCamera camera{1920, 1080};
    DrawList list;
    void SetUp() override {
        engine.Scenes().Register("Sky", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Sky");
        engine.Scenes().ActivatePending();
        backdrop = engine.Scenes().ActiveScene()->CreateObject("Backdrop")->AddComponent<Backdrop>();
        backdrop->SetPalette(PaletteFor(E::EnvironmentType::HillDay));
    }
    void Draw(double time) {
        list.Clear();
        list.SetTransform(camera.WorldToScreenTransform());
        backdrop->Draw(list, {camera, nullptr, time});
    }
    // The sky and the range span the screen; each cloud is a picture of its own, far narrower.
    std::vector<engine::LayerItem> Layers(bool wide) const {
        std::vector<engine::LayerItem> out;
        for (const engine::LayerItem& layer : list.Layers()) {
            float lo = 1e9f, hi = -1e9f;
            for (const engine::DrawVertex& v : layer.content->Vertices()) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
            if ((hi - lo >= camera.ScreenWidth()) == wide) out.push_back(layer);
        }
        return out;
    }
    std::vector<engine::LayerItem> Kept() const { return Layers(true); }
    std::vector<engine::LayerItem> Clouds() const { return Layers(false); }
    bool Shows(Color c) const {
        auto same = [&](const engine::DrawVertex& v) {
            return std::fabs(v.color.r - c.r) < 1e-4f && std::fabs(v.color.g - c.g) < 1e-4f && std::fabs(v.color.b - c.b) < 1e-4f;
        };
        if (std::any_of(list.Vertices().begin(), list.Vertices().end(), same)) return true;
        for (const engine::LayerItem& layer : list.Layers())
            if (std::any_of(layer.content->Vertices().begin(), layer.content->Vertices().end(), same)) return true;
        return false;
    }
};

TEST_F(BackdropWorld, ARestingSkyIsKeptWhileTheCloudsDrift) {
    Draw(1.0);
    EXPECT_TRUE(Kept().empty());
    EXPECT_FALSE(Clouds().empty());
    Draw(1.0 + 1 / 60.0);
    ASSERT_EQ(Kept().size(), 1u);
    const uint64_t revision = Kept()[0].revision;
    const std::vector<engine::LayerItem> clouds = Clouds();
    Draw(2.0);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].revision, revision);
    ASSERT_FALSE(Clouds().empty());
    EXPECT_EQ(Clouds()[0].id, clouds[0].id);
    EXPECT_NE(Clouds()[0].offset.x, clouds[0].offset.x);  // it moved on
}

// Each cloud is recorded once and then only copied: every frame it lands on a whole pixel,
// whether it drifts or the camera follows the ball by fractions of a pixel.
struct CloudMotion {
    const char* name;
    double seconds;      // game time passing a frame
    engine::Vec2 pan;    // the camera's move a frame, pixels
    friend void PrintTo(const CloudMotion& m, std::ostream* os) { *os << m.name; }
};

class CloudsOnWholePixels : public BackdropWorld, public ::testing::WithParamInterface<CloudMotion> {};

TEST_P(CloudsOnWholePixels, AreCopiedNeverRecordedAgain) {
    const CloudMotion m = GetParam();
    const float perUnit = camera.PixelsPerUnit();
    struct Seen {
        engine::LayerItem layer;
        int frame;
    };
    std::map<uint64_t, Seen> first, last;
    int moves = 0;
    for (int frame = 0; frame < 120; ++frame) {
        camera.SetPosition(engine::Vec2{m.pan.x, -m.pan.y} * (static_cast<float>(frame) / perUnit));
        Draw(1.0 + m.seconds * frame);
        for (const engine::LayerItem& cloud : Clouds()) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(cloud.offset.x, std::round(cloud.offset.x));
            EXPECT_EQ(cloud.offset.y, std::round(cloud.offset.y));
            if (auto seen = last.find(cloud.id); seen != last.end()) {
                EXPECT_EQ(cloud.revision, seen->second.layer.revision);
                EXPECT_EQ(cloud.content, seen->second.layer.content);
                EXPECT_LE(std::fabs(cloud.offset.x - seen->second.layer.offset.x), 1.0f);  // a smooth drift, no jumps
                moves += cloud.offset.x != seen->second.layer.offset.x;
            }
            first.emplace(cloud.id, Seen{cloud, frame});
            last[cloud.id] = Seen{cloud, frame};
        }
    }
    ASSERT_FALSE(last.empty());
    EXPECT_GT(moves, 20);
    if (m.seconds > 0) {
        // Each drifts at its own 0.25 to 0.6 units a second.
        for (const auto& [id, seen] : last) {
            const double seconds = m.seconds * (seen.frame - first.at(id).frame);
            if (seconds < 1) continue;
            const double speed = (seen.layer.offset.x - first.at(id).layer.offset.x) / seconds / perUnit;
            EXPECT_GT(speed, 0.24) << "cloud " << id;
            EXPECT_LT(speed, 0.61) << "cloud " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motions, CloudsOnWholePixels,
                         ::testing::Values(CloudMotion{"drifting", 1 / 60.0, {0, 0}},
                                           CloudMotion{"camera_following", 0, {0.37f, 0.21f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackdropWorld, ACameraMoveOrANewLookIsDrawnAfreshAtOnce) {
    Draw(1.0);
    Draw(1.0);
    ASSERT_EQ(Kept().size(), 1u);
    camera.SetPosition({3.3f, 0.7f});
    Draw(1.0);
    EXPECT_TRUE(Kept().empty());
    Draw(1.0);
    ASSERT_EQ(Kept().size(), 1u);

    const EnvironmentPalette desert = PaletteFor(E::EnvironmentType::Desert);
    EXPECT_FALSE(Shows(desert.skyTop));
    backdrop->SetPalette(desert);
    Draw(1.0);
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(Shows(desert.skyTop));
    Draw(1.0);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_TRUE(Shows(desert.skyTop));
}

TEST_F(BackdropWorld, AtNightTheStarsTwinkleBetweenTheKeptSkyAndRange) {
    backdrop->SetPalette(PaletteFor(E::EnvironmentType::HillNight));
    Draw(1.0);
    Draw(1.5);
    ASSERT_EQ(Kept().size(), 2u);
    std::vector<float> alphas;
    for (const auto& v : list.Vertices()) alphas.push_back(v.color.a);
    Draw(2.0);
    ASSERT_EQ(Kept().size(), 2u);
    std::vector<float> later;
    for (const auto& v : list.Vertices()) later.push_back(v.color.a);
    EXPECT_NE(alphas, later);
}

}  // namespace
}  // namespace game
