// Whatever stands on a course stands on its ground, slopes included: both ends of a rock's or
// a crate's flat bottom touch the terrain, and the feet of trunks and posts reach into it
// (nothing hangs over the ground or is buried out of sight); clouds float well above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
using engine::Vec3;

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

struct Foot {
    const char* prefab;
    const char* child;  // the part whose foot it is; empty: the item itself
    float halfWidth;    // the foot's ends, each side of the part's origin
};
// The trunks and posts of the upright items, in their own frames.
const Foot FEET[] = {{"Tree", "Trunk", 0.16f}, {"Plank", "LeftPost", 0.08f}, {"Plank", "RightPost", 0.08f},
                     {"Bumper", "Post", 0.08f}, {"Bush", "", 0.0f}};

class StandingItems : public ::testing::TestWithParam<int> {};

TEST_P(StandingItems, RestOnTheGround) {
    const int number = GetParam();
    engine::Engine engine;
    engine.SetHeadless(true);
    game::EnsureCourseWorld(engine, FLICKMOOR_ASSETS_DIR);
    game::LevelTileLoader* loader = nullptr;
    engine::Scene* scene = nullptr;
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
        for (Vec2 p : c->Points()) world.push_back(c->GetTransform().TransformPoint({p.x, p.y, 0}).XY());
        ground.push_back(std::move(world));
    }
    ASSERT_FALSE(ground.empty());

    auto expectResting = [&](const engine::Transform& t, Vec2 local, const std::string& what, float deepest) {
        const Vec2 end = t.TransformPoint({local.x, local.y, 0}).XY();
        const float gap = end.y - GroundAt(ground, end.x);
        SCOPED_TRACE("level " + std::to_string(number) + " " + what + " at x " + std::to_string(end.x));
        EXPECT_LE(gap, 0.02f) << "hangs over the ground";
        EXPECT_GE(gap, deepest) << "is buried deep";
    };
    std::vector<game::LevelDynamicObject*> placed;
    level->GetComponentsInChildren(placed);
    for (auto* item : placed) {
        const engine::Transform& t = item->GetTransform();
        const std::string& prefab = item->prefabName;
        if (prefab == "Rock") {
            auto* shape = item->Object()->GetComponent<engine::PolygonCollider2D>();
            ASSERT_NE(shape, nullptr);
            // The base: the outline's two lowest points in the rock's own frame.
            std::vector<Vec2> pts = shape->Points();
            std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
            for (int k = 0; k < 2; ++k) expectResting(t, pts[k], "a rock's base", -0.2f);
        } else if (prefab == "Crate") {
            // A crate stands on the ground or on another crate: its base's ends rest on whichever is higher.
            for (float side : {-0.5f, 0.5f}) {
                const Vec2 end = t.TransformPoint({side, 0, 0}).XY();
                float support = GroundAt(ground, end.x);
                for (auto* other : placed)
                    if (other != item && other->prefabName == "Crate") {
                        const Vec3 top = other->GetTransform().TransformPoint({0, 1, 0});
                        // On a slope the stack leans: the upper crate stands a little to the
                        // uphill side of the lower one's top.
                        if (std::fabs(top.x - end.x) < 0.7f && top.y <= end.y + 0.1f) support = std::max(support, top.y);
                    }
                EXPECT_NEAR(end.y, support, 0.12f) << "level " << number << ": a crate's base at x " << end.x;
            }
        } else if (prefab == "Cloud") {
            const Vec3 at = t.Position();
            EXPECT_GT(at.y - GroundAt(ground, at.x), 2.0f) << "level " << number << ": a cloud sits on the ground";
        }
        for (const Foot& f : FEET) {
            if (prefab != f.prefab) continue;
            engine::GameObject* part = *f.child ? item->Object()->FindChild(f.child) : item->Object();
            ASSERT_NE(part, nullptr) << prefab << " has no " << f.child;
            for (float side : {-f.halfWidth, f.halfWidth})
                expectResting(part->GetTransform(), {side, 0}, std::string(prefab) + "'s foot", f.halfWidth > 0 ? -0.6f : -0.3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StandingItems, ::testing::Range(0, 160));

}  // namespace
