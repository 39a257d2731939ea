// The line renderer and world text: what they record, in world units through the camera.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/render/coverage.h"

#include "tests/engine/render/empty_scene.h"

namespace engine {
namespace {

struct WorldDrawables : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    OrthoCamera camera{1920, 1080};  // 54 pixels per unit, centred on the origin
    void SetUp() override {
        scene = testing::OpenEmptyScene(engine);
    }
    DrawList Draw(Renderer& r) {
        DrawList list;
        list.SetTransform(camera.WorldToScreenTransform());
        r.Draw(list, {camera});
        EXPECT_EQ(list.Transform(), camera.WorldToScreenTransform());
        return list;
    }
};

TEST_F(WorldDrawables, ALinePaintsItsLengthTimesItsWidthInWorldOrLocalSpace) {
    const float ppu = camera.PixelsPerUnit();
    auto* line = scene->CreateObject("line")->AddComponent<LineRenderer>();
    line->points = {{-4, 0}, {4, 0}};
    line->startWidth = line->endWidth = 0.5f;
    EXPECT_NEAR(testing::CoveredArea(Draw(*line)), 8 * 0.5 * ppu * ppu, 8 * 0.5 * ppu * ppu * 0.03);
    // In local space the object's scale stretches it.
    line->useWorldSpace = false;
    line->GetTransform().SetLocalScale({2, 1, 1});
    EXPECT_NEAR(testing::CoveredArea(Draw(*line)), 16 * 0.5 * ppu * ppu, 16 * 0.5 * ppu * ppu * 0.05);
    // Tapering to nothing paints about half.
    line->useWorldSpace = true;
    line->points = {{-4, 0}, {-2, 0}, {0, 0}, {2, 0}, {4, 0}};
    line->endWidth = 0;
    const double tapered = testing::CoveredArea(Draw(*line));
    EXPECT_GT(tapered, 8 * 0.5 * ppu * ppu * 0.4);
    EXPECT_LT(tapered, 8 * 0.5 * ppu * ppu * 0.8);
}

TEST_F(WorldDrawables, WorldTextSitsAtItsObjectAndScalesWithTheView) {
    auto* text = scene->CreateObject("sign")->AddComponent<TextMesh>();
    text->text = "Wind";
    text->characterSize = 0.5f;
    text->outlineWidth = 0.05f;
    text->GetTransform().SetPosition({2, 1, 0});
    const DrawList list = Draw(*text);
    ASSERT_EQ(list.Texts().size(), 1u);
    const TextItem& item = list.Texts()[0];
    const Vec2 expected = camera.WorldToScreen({2, 1});
    EXPECT_NEAR(item.position.x, expected.x, 1e-3);
    EXPECT_NEAR(item.position.y, expected.y, 1e-3);
    EXPECT_NEAR(item.style.sizePx, 0.5f * camera.PixelsPerUnit(), 1e-3);
    EXPECT_NEAR(item.style.outlineWidth, 0.05f * camera.PixelsPerUnit(), 1e-3);
    EXPECT_NEAR(item.angleDegrees, 0, 1e-3);  // upright although world y points up
    // Turned a quarter counter-clockwise in the world: a quarter counter-clockwise on screen.
    text->GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(Draw(*text).Texts()[0].angleDegrees, -90, 1e-3);
    text->text.clear();
    EXPECT_TRUE(Draw(*text).IsEmpty());
}

}  // namespace
}  // namespace engine
