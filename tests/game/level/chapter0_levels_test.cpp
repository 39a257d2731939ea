/*
 * Builds the packaged levels 0 to 9 with the game's own loader and checks that they can be played
 * and seen. Build runs a headless engine for one level, loads it and boils the scene down to plain
 * numbers; the tests look at those numbers alone. One test judges each level by itself, the other
 * counts water, wind and width over the ten together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/chain_collider_2d.h"
#include "game/level/course_world.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/main_game_course.h"

using namespace game;

namespace {

// Holds values and no pointers, because the engine and its scene are gone once Build returns.
struct BuiltLevel {
    bool ok = false;
    bool windLevel = false;
    int waterAreas = 0, windAreas = 0;
    float teeX = 0, holeX = 0, holeY = 0, teeY = 0;
    float left = 0, right = 0;
    // The extremes start reversed, so the first ground point inside the play area replaces both.
    // If there were none, the tee and the hole alone would decide the height in the test.
    float lowestGround = 1e9f, highestGround = -1e9f;  // inside the play area
};

BuiltLevel Build(int number) {
    BuiltLevel out;
    engine::Engine engine;
    engine.SetHeadless(true);
    EnsureCourseWorld(engine, FLICKMOOR_ASSETS_DIR);
    LevelTileLoader* loader = nullptr;
    engine::Scene* scene = nullptr;
    // The callback runs while the scene is being built, so `scene` and `loader` may be used only
    // after ActivatePending below.
    engine.Scenes().Register("Course", [&](engine::Scene& s) {
        scene = &s;
        loader = BuildCourseObjects(s);
    });
    engine.Scenes().LoadScene("Course");
    engine.Scenes().ActivatePending();
    loader->levelNumber = number;
    out.ok = loader->LoadLevelTile();
    // A refused level leaves no tee or hole to read, so the result goes back with ok still false.
    if (!out.ok) return out;
    out.windLevel = loader->windLevel;
    out.teeX = loader->CurrentStartPoint()->GetTransform().Position().x;
    out.teeY = loader->CurrentStartPoint()->GetTransform().Position().y;
    out.holeX = loader->CurrentFinishPoint()->GetTransform().Position().x;
    out.holeY = loader->CurrentFinishPoint()->GetTransform().Position().y;
    // The same floor of 20 units each side that the play area has; a level without limit markers
    // reports 0 and gets −20 to 20.
    out.left = std::min(loader->LeftCameraBound(), -20.0f);
    out.right = std::max(loader->RightCameraBound(), 20.0f);
    const engine::LayerTable& layers = engine.Layers();
    std::vector<engine::BoxCollider2D*> boxes;
    scene->Find("Level_" + std::to_string(number))->GetComponentsInChildren(boxes);
    for (auto* b : boxes) {
        if (!b->IsTrigger()) continue;
        if (b->Object()->Layer() == layers.NameToLayer("Water")) ++out.waterAreas;
        if (b->Object()->Layer() == layers.NameToLayer("Wind")) ++out.windAreas;
    }
    std::vector<engine::ChainCollider2D*> chains;
    scene->Find("Level_" + std::to_string(number))->GetComponentsInChildren(chains);
    for (auto* c : chains) {
        if (c->Object()->Layer() != layers.NameToLayer("Terrain")) continue;
        for (engine::Vec2 p : c->Points()) {
            // Chain points are local to their object; in world space they can be compared with the
            // play area and the tee.
            engine::Vec3 w = c->GetTransform().TransformPoint({p.x, p.y, 0});
            if (w.x < out.left || w.x > out.right) continue;
            out.lowestGround = std::min(out.lowestGround, w.y);
            out.highestGround = std::max(out.highestGround, w.y);
        }
    }
    return out;
}

class ChapterZeroLevel : public ::testing::TestWithParam<int> {};

TEST_P(ChapterZeroLevel, BuildsWithTeeLeftOfTheHoleAndFitsATwentyUnitView) {
    BuiltLevel l = Build(GetParam());
    ASSERT_TRUE(l.ok);
    EXPECT_LT(l.teeX, l.holeX);
    EXPECT_GT(l.teeX, l.left);
    EXPECT_LT(l.holeX, l.right);
    // The ground the ball can reach, the tee and the hole all fit one view 20 units high,
    // with room above for the flag and the arc's start.
    const float top = std::max({l.highestGround, l.teeY, l.holeY});
    const float bottom = std::min({l.lowestGround, l.teeY, l.holeY});
    // 16 of the 20 units may be used, which leaves at least 4 for the room above.
    EXPECT_LT(top - bottom, 16.0f);
}

// Range excludes its end, so this gives levels 0 to 9, the same ones as the loop below.
INSTANTIATE_TEST_SUITE_P(Levels, ChapterZeroLevel, ::testing::Range(0, 10));

TEST(ChapterZero, HasWaterWindAndAWideLevel) {
    int water = 0, wind = 0, wide = 0;
    for (int n = 0; n < 10; ++n) {
        BuiltLevel l = Build(n);
        ASSERT_TRUE(l.ok) << n;
        if (l.waterAreas > 0) ++water;
        if (l.windLevel) {
            ++wind;
            // A level can announce wind in its terrain data and still lack a trigger box on the
            // "Wind" layer, so both are compared.
            EXPECT_GT(l.windAreas, 0) << "level " << n << " has wind but no wind zone";
        }
        if (l.left < -20 || l.right > 20) ++wide;
    }
    EXPECT_GE(water, 3);
    EXPECT_GE(wind, 2);
    EXPECT_GE(wide, 1);
}

}  // namespace
