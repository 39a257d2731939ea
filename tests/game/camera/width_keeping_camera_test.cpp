// The still camera of the map and home screen: on screens narrower than 16:9 it shows a 16:9
// screen's width and keeps its bottom edge; from 16:9 wider it is as authored.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/camera/width_keeping_camera.h"

namespace {

using game::WidthKeepingCamera;

// With an authored size of 10 at y 2 the bottom edge is at -8. At 4:3 the size becomes 10 * (16/9)
// / (4/3) = 13.3333 and y becomes -8 + 13.3333 = 5.3333, so all the extra height goes upward.
TEST(WidthKeepingCamera, GrowsOnlyBelowSixteenByNineAndKeepsTheBottomEdge) {
    struct Case {
        float aspect, size, y;
    };
    const Case cases[] = {
        {16.0f / 9.0f, 10, 2},        {2340.0f / 1080.0f, 10, 2}, {1600.0f / 1000.0f, 11.1111f, 3.1111f},
        {1024.0f / 768.0f, 13.3333f, 5.3333f}, {1080.0f / 2340.0f, 38.5185f, 30.5185f},
        {0, 10, 2},  // a screen with no shape: as authored
    };
    for (const Case& c : cases) {
        const auto v = WidthKeepingCamera::ViewFor(10, 2, c.aspect);
        EXPECT_NEAR(v.orthographicSize, c.size, 1e-3f) << c.aspect;
        EXPECT_NEAR(v.y, c.y, 1e-3f) << c.aspect;
        EXPECT_NEAR(v.y - v.orthographicSize, -8, 1e-3f) << c.aspect;  // the bottom edge
        // An aspect of 0 is left out because size times aspect is then 0, which no authored width
        // can match.
        if (c.aspect > 0) EXPECT_NEAR(v.orthographicSize * c.aspect, 10 * std::max(c.aspect, 16.0f / 9.0f), 1e-2f);
    }
}

TEST(WidthKeepingCamera, FollowsTheWindowAsItIsResized) {
    engine::Engine engine;
    engine.SetHeadless(true);
    engine.Scenes().Register("S", [](engine::Scene& s) {
        engine::GameObject* o = s.CreateObject("MapCamera");
        o->GetTransform().SetPosition({1, 0, -10});
        o->AddComponent<engine::Camera>();
        o->AddComponent<WidthKeepingCamera>();
    });
    engine.Scenes().LoadScene("S");
    engine.Scenes().ActivatePending();
    engine::GameObject* o = engine.Scenes().ActiveScene()->Find("MapCamera");
    auto* camera = o->GetComponent<engine::Camera>();
    // The window changes after the scene is active, so the new framing has to come from the tick.
    // The camera rests at y 0 with size 10, and the bottom edge at -10 gives y = -10 + 13.3333 =
    // 3.3333.
    engine.GetInput().SetScreenSize(1024, 768);
    engine.Tick(1.0f / 60);
    EXPECT_NEAR(camera->OrthographicSize(), 13.3333f, 1e-3f);
    EXPECT_NEAR(o->GetTransform().Position().y, 3.3333f, 1e-3f);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().x, 1);
    // Coming back must give exactly 10 and 0, which holds when each view is worked out from the
    // authored values and not from the widened ones.
    engine.GetInput().SetScreenSize(1920, 1080);
    engine.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 0);
}

}  // namespace
