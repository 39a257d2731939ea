// The pages' backgrounds: a cloud drifts as one kept picture moved by whole pixels, the clouds
// step together a few times a second rather than every frame, and nothing drawn over a page's
// kept sky and land (clouds, the desert's sun) ever reaches down to its hills.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/level_select/map_pictures.h"
#include "game/level_select/map_sprite.h"
#include "tests/engine/render/empty_scene.h"

namespace game {
namespace {

using engine::Vec2;

constexpr float PX_PER_UNIT = 54;  // a 1920x1080 screen
const engine::Affine2D VIEW{PX_PER_UNIT, 0, 0, -PX_PER_UNIT, 960, 540};

struct MapBackground : ::testing::Test {
    engine::Engine engine;
    MapSpriteRenderer* renderer = nullptr;
    engine::DrawList list;
    void SetUp() override {
        renderer = engine::testing::OpenEmptyScene(engine)->CreateObject("Background")->AddComponent<MapSpriteRenderer>();
    }
    void Draw(double time) {
        list.Clear();
        list.SetTransform(VIEW);
        engine::OrthoCamera camera(1920, 1080);
        renderer->Draw(list, {camera, nullptr, time});
    }
};

TEST_F(MapBackground, ADriftingCloudLandsOnWholePixelsFromOneRecording) {
    auto picture = std::make_shared<MapPicture>();
    picture->bounds = {-24, -12, 48, 24};
    picture->drifters.push_back({[](double t) { return Vec2{0.013f + 0.21f * static_cast<float>(t), 5.37f}; },
                                 [](engine::DrawList& l, engine::Color) { l.FillCircle({0, 0}, 1.2f, {1, 1, 1, 0.9f}); },
                                 {-1.2f, -1.2f, 2.4f, 2.4f}});
    renderer->sprite = picture;
    uint64_t revision = 0;
    std::set<float> places;
    Draw(0);
    EXPECT_TRUE(list.Layers().empty()) << "the first drawing is live: nothing waits to be rasterised";
    for (int frame = 0; frame < 120; ++frame) {
        const double t = frame / 60.0;
        Draw(t);
        ASSERT_EQ(list.Layers().size(), 1u) << frame;
        EXPECT_TRUE(list.Vertices().empty()) << "drawn live at frame " << frame;
        const engine::LayerItem& cloud = list.Layers()[0];
        if (frame == 0) revision = cloud.revision;
        EXPECT_EQ(cloud.revision, revision) << "recorded again at frame " << frame;
        EXPECT_EQ(cloud.offset.x, std::floor(cloud.offset.x));
        EXPECT_EQ(cloud.offset.y, std::floor(cloud.offset.y));
        const Vec2 exact = VIEW.TransformPoint(picture->drifters[0].at(t));
        EXPECT_LE(std::fabs(cloud.offset.x - exact.x), 0.5f) << frame;
        EXPECT_LE(std::fabs(cloud.offset.y - exact.y), 0.5f) << frame;
        places.insert(cloud.offset.x);
    }
    EXPECT_GE(places.size(), 20u);  // it did drift, about 11 pixels a second
}

TEST_F(MapBackground, TheCloudsOfAPageStepTogetherAFewTimesASecond) {
    renderer->sprite = map_pictures::ChapterBackgrounds()[0];
    ASSERT_FALSE(renderer->sprite->drifters.empty());
    std::vector<Vec2> last;
    int changedFrames = 0, moves = 0;
    for (int frame = 0; frame <= 180; ++frame) {
        Draw(10 + frame / 60.0);
        std::vector<Vec2> now;
        for (const engine::LayerItem& l : list.Layers()) now.push_back(l.offset);
        if (!last.empty() && now != last) {
            ++changedFrames;
            for (size_t i = 0; i < now.size() && i < last.size(); ++i) moves += now[i] != last[i];
        }
        last = now;
    }
    EXPECT_GT(changedFrames, 0);
    EXPECT_LE(changedFrames, 3 * 15);  // three seconds
    EXPECT_GT(moves, changedFrames);   // the clouds that move, move on the same frames
}

// Lowest point (largest screen y) of what `draw` records around `at`.
float Bottom(const std::function<void(engine::DrawList&, engine::Color)>& draw, Vec2 at) {
    engine::DrawList l;
    l.SetTransform(VIEW * engine::Affine2D::Translation(at));
    draw(l, {1, 1, 1, 1});
    float bottom = -1e9f;
    for (const engine::DrawVertex& v : l.Vertices()) bottom = std::max(bottom, v.position.y);
    return bottom;
}

TEST(MapBackgrounds, NothingDrawnOverTheKeptSkyAndLandReachesTheHills) {
    const auto backgrounds = map_pictures::ChapterBackgrounds();
    for (int chapter = 0; chapter < 16; ++chapter) {
        SCOPED_TRACE(chapter);
        const MapPicture& page = *backgrounds[static_cast<size_t>(chapter)];
        if (page.drifters.empty() && !page.over) continue;
        if (page.draw) continue;  // the land comes last on these pages
        // The sky is bands as wide as the page; whatever has corners inside the page is land.
        engine::DrawList still;
        still.SetTransform(VIEW);
        page.under(still, {1, 1, 1, 1});
        const float inside = 23 * PX_PER_UNIT;
        float landTop = 1e9f;
        for (const engine::DrawVertex& v : still.Vertices())
            if (std::fabs(v.position.x - 960) < inside) landTop = std::min(landTop, v.position.y);
        ASSERT_LT(landTop, 540.0f + 12 * PX_PER_UNIT);
        for (const MapPicture::Drifter& cloud : page.drifters)
            for (double t = 0; t < 400; t += 7.3) EXPECT_LT(Bottom(cloud.draw, cloud.at(t)) + 2, landTop);
        if (page.over) {
            EXPECT_LT(Bottom(page.over, {0, 0}) + 2, landTop);
        }
    }
}

}  // namespace
}  // namespace game
