// The first chapter's rocks rest on the ground they stand on, slopes included: both ends of a
// rock's flat bottom touch the terrain (neither hangs over it nor is buried out of sight).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "game/level/course_layers.h"
#include "game/level/course_world.h"
#include "game/level/level_dynamic_object.h"
#include "game/level/level_tile_loader.h"
#include "game/scenes/main_game_course.h"

namespace {

using engine::Vec2;

/// The terrain's height at x: the top of the highest terrain chain edge over x.
float GroundAt(const std::vector<std::vector<Vec2>>& chains, float x) {
    // Stays at -1e9 when no edge spans x, so a rock corner beyond the terrain gives a huge gap and
    // fails the upper limit instead of passing unnoticed.
    float best = -1e9f;
    for (const auto& chain : chains)
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const Vec2 a = chain[i], b = chain[i + 1];
            const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
            // Near-vertical edges are left out because the next line divides by their width.
            if (x < lo || x > hi || hi - lo < 1e-6f) continue;
            // Linear interpolation along the edge: from (0, 1) to (4, 3), x = 1 gives 1 + 2 * 1 /
            // 4 = 1.5. An edge running right to left works too, as the signs cancel.
            best = std::max(best, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        }
    return best;
}

class ChapterZeroRocks : public ::testing::TestWithParam<int> {};

TEST_P(ChapterZeroRocks, RestOnTheGroundAtBothEndsOfTheirBase) {
    const int number = GetParam();
    engine::Engine engine;
    engine.SetHeadless(true);
    game::EnsureCourseWorld(engine, FLICKMOOR_ASSETS_DIR);
    game::LevelTileLoader* loader = nullptr;
    engine::Scene* scene = nullptr;
    // The callback fills scene and loader, which stay null until the calls below have built the
    // scene.
    engine.Scenes().Register("Course", [&](engine::Scene& s) {
        scene = &s;
        loader = game::BuildCourseObjects(s);
    });
    engine.Scenes().LoadScene("Course");
    engine.Scenes().ActivatePending();
    loader->levelNumber = number;
    ASSERT_TRUE(loader->LoadLevelTile());
    engine::GameObject* level = scene->Find("Level_" + std::to_string(number));
    ASSERT_NE(level, nullptr);

    std::vector<std::vector<Vec2>> ground;
    std::vector<engine::ChainCollider2D*> chains;
    level->GetComponentsInChildren(chains);
    for (auto* c : chains) {
        if (c->Object()->Layer() != engine.Layers().NameToLayer("Terrain")) continue;
        std::vector<Vec2> world;
        // Collider points are local; they go to world space here so they can be compared with the
        // rock corners.
        for (Vec2 p : c->Points()) world.push_back(c->GetTransform().TransformPoint({p.x, p.y, 0}).XY());
        ground.push_back(std::move(world));
    }
    ASSERT_FALSE(ground.empty());

    std::vector<game::LevelDynamicObject*> placed;
    level->GetComponentsInChildren(placed);
    for (auto* item : placed) {
        if (item->prefabName != "Rock") continue;
        auto* shape = item->Object()->GetComponent<engine::PolygonCollider2D>();
        ASSERT_NE(shape, nullptr);
        // The base: the outline's two lowest points in the rock's own frame.
        std::vector<Vec2> pts = shape->Points();
        // Sorting by local y keeps the choice independent of the rock's tilt: on a slope the two
        // lowest world points need not be the base. Only the copy is reordered.
        std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
        for (int k = 0; k < 2; ++k) {
            const Vec2 end = item->GetTransform().TransformPoint({pts[k].x, pts[k].y, 0}).XY();
            // Positive means air under the corner, negative means depth in the ground: a corner at
            // 1.01 over ground at 1.00 gives 0.01 and passes. The limits are uneven, 0.02 above
            // but 0.2 below.
            const float gap = end.y - GroundAt(ground, end.x);
            SCOPED_TRACE("level " + std::to_string(number) + " rock at x " + std::to_string(item->GetTransform().Position().x));
            EXPECT_LE(gap, 0.02f) << "a corner of the base hangs over the ground";
            EXPECT_GE(gap, -0.2f) << "a corner of the base is buried deep";
        }
    }
}

// Range leaves out its end, so levels 0 to 9 run.
INSTANTIATE_TEST_SUITE_P(Levels, ChapterZeroRocks, ::testing::Range(0, 10));

}  // namespace
