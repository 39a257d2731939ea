// Ray, line and point queries with layer masks and triggers, and the layer collision matrix.
#include "tests/engine/physics/physics_test_support.h"

namespace engine::physics_test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    uint32_t Mask(std::initializer_list<std::string_view> names) { return engine.Layers().Mask(names); }
    void SetUp() override {
        PhysicsTest::SetUp();
        FlatChain("Ground");                       // y = 0, layer Terrain
        Box("Water", {0, 1}, {2, 1}, true, 4);     // trigger from y 0.5 to 1.5
        Box("Crate", {5, 0.5f}, {1, 1}, false, 0); // solid, layer Default
    }
};

TEST_F(QueryTest, RayDownStopsAtTheFirstWantedColliderAndSkipsTriggers) {
    struct Case {
        const char* name;
        uint32_t mask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: nothing
        float y;
    };
    const uint32_t all = PhysicsWorld::ALL_LAYERS;
    const Case cases[] = {
        {"all layers", all, QueryTriggers::UseGlobal, "Ground", 0},
        {"triggers asked for", all, QueryTriggers::Collide, "Water", 1.5f},
        {"only water, triggers ignored", Mask({"Water"}), QueryTriggers::UseGlobal, nullptr, 0},
        {"only water, triggers asked", Mask({"Water"}), QueryTriggers::Collide, "Water", 1.5f},
        {"no terrain", Mask({"Default", "Ball"}), QueryTriggers::UseGlobal, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto hit = physics->RayCast({0, 4}, {0, -1}, 10, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->collider->Object()->Name(), c.expected) << c.name;
        EXPECT_NEAR(hit->point.y, c.y, 1e-3f) << c.name;
        EXPECT_NEAR(hit->distance, 4 - c.y, 1e-3f) << c.name;
        EXPECT_NEAR(hit->normal.y, 1, 1e-3f) << c.name;
    }
    // The world-wide switch changes the default only.
    physics->SetQueriesHitTriggers(true);
    EXPECT_EQ(physics->RayCast({0, 4}, {0, -1})->collider->Object()->Name(), "Water");
    EXPECT_EQ(physics->RayCast({0, 4}, {0, -1}, 10, PhysicsWorld::ALL_LAYERS, QueryTriggers::Ignore)
                  ->collider->Object()->Name(),
              "Ground");
}

TEST_F(QueryTest, RayStopsShortOfDistantColliders) {
    EXPECT_FALSE(physics->RayCast({0, 4}, {0, -1}, 3.9f).has_value());
    EXPECT_TRUE(physics->RayCast({0, 4}, {0, -2}, 4.1f).has_value());  // direction need not be unit length
}

TEST_F(QueryTest, LineCastReportsTheHitNearestItsStart) {
    // Left to right at crate height: the crate is the first solid thing.
    auto hit = physics->LineCast({-3, 0.5f}, {9, 0.5f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Object()->Name(), "Crate");
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    EXPECT_NEAR(hit->fraction, 7.5f / 12, 1e-4f);
    // From the other side it is hit on its far face.
    auto back = physics->LineCast({9, 0.5f}, {-3, 0.5f});
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->point.x, 5.5f, 1e-3f);
    // A segment that ends short of everything.
    EXPECT_FALSE(physics->LineCast({-3, 3}, {3, 2}).has_value());
    // Crossing the terrain from above, with the preview's terrain mask.
    auto terrain = physics->LineCast({1, 3}, {2, -1}, Mask({"Terrain"}));
    ASSERT_TRUE(terrain.has_value());
    EXPECT_NEAR(terrain->point.y, 0, 1e-3f);
    EXPECT_NEAR(terrain->point.x, 1.75f, 1e-3f);
}

TEST_F(QueryTest, OverlapPointPicksWhatContainsThePointAndZeroLengthRaysFindNothing) {
    auto found = physics->OverlapPoint({5.2f, 0.7f});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Object()->Name(), "Crate");
    EXPECT_TRUE(found[0]->OverlapPoint({5.2f, 0.7f}));
    EXPECT_TRUE(physics->OverlapPoint({5.2f, 0.7f}, Mask({"Terrain"})).empty());
    EXPECT_TRUE(physics->OverlapPoint({6.2f, 0.7f}).empty());
    // Triggers are picked when asked for; the chain has no inside.
    EXPECT_TRUE(physics->OverlapPoint({0, 1}).empty());
    EXPECT_EQ(physics->OverlapPoint({0, 1}, PhysicsWorld::ALL_LAYERS, QueryTriggers::Collide).size(), 1u);
    EXPECT_TRUE(physics->OverlapPoint({0, 0}).empty());

    // A ray of no length, or with no direction, starting inside the crate, reports nothing:
    // Box2D's casts never report a shape that contains the start.
    EXPECT_FALSE(physics->RayCast({5.2f, 0.7f}, {0, 0}, 20).has_value());
    EXPECT_FALSE(physics->RayCast({5.2f, 0.7f}, {1, 0}, 0).has_value());
    EXPECT_FALSE(physics->LineCast({5.2f, 0.7f}, {5.2f, 0.7f}).has_value());
    EXPECT_FALSE(physics->RayCast({5.2f, 0.7f}, {0, 1}, 20).has_value());
}

TEST_F(QueryTest, ConcavePolygonHasItsNotchOpen) {
    // A U: two posts joined at the bottom.
    GameObject* u = S().CreateObject("U");
    u->GetTransform().SetPosition(Vec2{20, 5});
    auto* poly = u->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-1.5f, 0}, {1.5f, 0}, {1.5f, 3}, {0.5f, 3}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 3}, {-1.5f, 3}});
    ASSERT_TRUE(poly->IsInWorld());
    EXPECT_EQ(physics->OverlapPoint({20, 7}).size(), 0u);     // in the notch
    EXPECT_EQ(physics->OverlapPoint({20, 5.5f}).size(), 1u);  // in the base
    EXPECT_EQ(physics->OverlapPoint({19, 7.5f}).size(), 1u);  // in a post
    EXPECT_EQ(physics->OverlapPoint({21, 7.5f}).size(), 1u);
    auto down = physics->RayCast({20, 9}, {0, -1});
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->point.y, 6, 1e-3f);  // the notch floor
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThrough) {
    FlatChain("Ground");  // Terrain
    GameObject* ball = Ball("Ball", {0, 1});  // Ball
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Step(60);
    ASSERT_NEAR(rb->Position().y, 0.25f, 0.02f);

    physics->IgnoreLayerCollision("Ball", "Terrain");
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(9, 9));
    Step(30);
    EXPECT_LT(rb->Position().y, -0.5f);  // a resting contact is dropped too

    physics->IgnoreLayerCollision("Ball", "Terrain", false);
    rb->SetPosition({0, 1});
    rb->SetVelocity({});
    Step(60);
    EXPECT_NEAR(rb->Position().y, 0.25f, 0.02f);

    // Moving an object to another layer takes effect at the next step.
    physics->IgnoreLayerCollision("Hole", "Terrain");
    ball->SetLayer(10);
    Step(30);
    EXPECT_LT(rb->Position().y, -0.5f);
}

TEST_F(PhysicsTest, UnknownLayerNamesChangeNothing) {
    physics->IgnoreLayerCollision("Ball", "NoSuchLayer");
    for (int a = 0; a < LayerTable::MAX_LAYERS; ++a) EXPECT_EQ(physics->CollisionMask(a), PhysicsWorld::ALL_LAYERS);
}

}  // namespace
}  // namespace engine::physics_test
