/*
 * Follows pooled objects through spawning, return and reuse. The scene's builder creates the pool
 * and registers a recipe for "Ball"; spawning runs that recipe for a new object or hands out one
 * returned earlier. A global count of Awake calls tells the two cases apart, because a reused
 * object does not wake again.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/object_pool.h"

using namespace engine;

namespace {

// Shared by all tests in the process, so SetUp sets it back to zero before the scene is built.
int awakes = 0;
struct Counter : Component {
    // Records where the object stood when it woke, which shows whether placement came before
    // Awake.
    Vec3 positionAtAwake;
    void Awake() override {
        ++awakes;
        positionAtAwake = GetTransform().Position();
    }
};

struct Pool : ::testing::Test {
    Engine engine;
    ObjectPool* pool = nullptr;
    void SetUp() override {
        awakes = 0;
        // The lambda runs when the scene is activated, so pool stays null until ActivatePending.
        engine.Scenes().Register("S", [this](Scene& s) {
            pool = s.CreateObject("Pool")->AddComponent<ObjectPool>();
            pool->RegisterItem("Ball", [](GameObject& o) {
                o.AddComponent<Counter>();
                o.CreateChild("Trail");
            });
        });
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
    }
};

TEST_F(Pool, SpawnsByNameOutsideThePoolWherePlaced) {
    ASSERT_EQ(ObjectPool::Instance(), pool);
    auto ball = pool->Spawn("Ball", {-14, -3.5f, 0}, {0, 0, 30});
    ASSERT_TRUE(ball) << ball.Error();
    GameObject* o = ball.Value();
    EXPECT_EQ(o->Parent(), nullptr);
    EXPECT_TRUE(o->ActiveInHierarchy());
    EXPECT_EQ(o->GetTransform().Position(), (Vec3{-14, -3.5f, 0}));
    EXPECT_EQ(o->GetTransform().LocalEulerAngles().z, 30.0f);
    ASSERT_NE(o->FindChild("Trail"), nullptr);
    // Awake ran once, after the item was placed and built.
    EXPECT_EQ(awakes, 1);
    EXPECT_EQ(o->GetComponent<Counter>()->positionAtAwake, (Vec3{-14, -3.5f, 0}));
}

TEST_F(Pool, ReturnedObjectsAreHiddenAndHandedOutAgain) {
    GameObject* first = pool->Spawn("Ball", {1, 1, 0}).Value();
    pool->Return(first);
    EXPECT_FALSE(first->ActiveInHierarchy());
    // A returned object is parked under the pool's own object; the next spawn detaches it again.
    EXPECT_EQ(first->Parent(), pool->Object());
    EXPECT_EQ(pool->PooledCount("Ball"), 1u);
    GameObject* again = pool->Spawn("Ball", {2, 3, 0}).Value();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(again->Parent(), nullptr);
    EXPECT_EQ(again->GetTransform().Position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(awakes, 1);
}

TEST_F(Pool, AnObjectReturnedTwiceIsHandedOutOnce) {
    GameObject* first = pool->Spawn("Ball", {1, 1, 0}).Value();
    pool->Return(first);
    // Without a guard the object would be listed twice and two users would share it.
    pool->Return(first);
    EXPECT_EQ(pool->PooledCount("Ball"), 1u);
    EXPECT_EQ(pool->Spawn("Ball", {0, 0, 0}).Value(), first);
    EXPECT_NE(pool->Spawn("Ball", {0, 0, 0}).Value(), first) << "the second user gets an object of its own";
}

TEST_F(Pool, UnknownItemsAndUnfitPositionsAreRefused) {
    auto none = pool->Spawn("Anvil", {});
    ASSERT_FALSE(none);
    EXPECT_NE(none.Error().find("Anvil"), std::string::npos);
    // A NaN coordinate is refused before anything is built, hence no Awake.
    EXPECT_FALSE(pool->Spawn("Ball", {NAN, 0, 0}));
    EXPECT_EQ(awakes, 0);
}

}  // namespace
