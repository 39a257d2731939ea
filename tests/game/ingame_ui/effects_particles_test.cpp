// The particle manager: which pooled effect each shot, bounce and splash asks for in each
// environment, that the effect comes out where and the way it was asked, and that it goes
// back to the pool for the next time.
#include "tests/game/ingame_ui/effects_fixture.h"

#include "engine/render/particle_system.h"
#include "engine/resources/object_pool.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/fx_particle_items.h"
#include "game/ingame_ui/particle_manager.h"

namespace game::testing {
namespace {

using Env = E::EnvironmentType;
using Type = E::ParticleType;

// Checks the particle manager first through its static name lookup, which needs no scene, and then
// by playing effects in an opened play scene. There a PlayParticle call combines the requested
// type with the controller's current environment to pick an item name, and the pool supplies an
// object of that name, placed and turned as asked. The tests find that object among the active
// scene's roots, or read the item name from the trace.
TEST(ParticleName, EachTypeAndEnvironmentHasItsItem) {
    struct Row {
        Type type;
        // Indexed by the environment's numeric value, because the loop casts 0 to 4 to Env. The
        // columns must therefore stay in the order of the enum.
        const char* names[5];  // HillDay, HillNight, Desert, Winter, Volcano
    };
    // Water has the same item in all five environments, while ALL and the cast value 17 have none
    // and yield an empty name.
    const Row rows[] = {
        {Type::ShootBallHill, {"ShootBall_Hill", "ShootBall_Night", "ShootBall_Desert", "ShootBall_Snow", "ShootBall_Volcano"}},
        {Type::BallColliderHill,
         {"BallCollider_Hill", "BallCollider_Night", "BallCollider_Desert", "BallCollider_Snow", "BallCollider_Volcano"}},
        {Type::BallColliderWater,
         {"BallCollider_Water", "BallCollider_Water", "BallCollider_Water", "BallCollider_Water", "BallCollider_Water"}},
        {Type::ALL, {"", "", "", "", ""}},
        {static_cast<Type>(17), {"", "", "", "", ""}},
    };
    for (const Row& row : rows)
        for (int env = 0; env < 5; ++env)
            EXPECT_EQ(ParticleManager::ParticleName(row.type, static_cast<Env>(env)), row.names[env])
                << Name(row.type) << " in " << Name(static_cast<Env>(env));
    // Environments just outside 0 to 4 give an empty name too, even for water, whose item does not
    // otherwise depend on the environment.
    EXPECT_EQ(ParticleManager::ParticleName(Type::BallColliderWater, static_cast<Env>(5)), "");
    EXPECT_EQ(ParticleManager::ParticleName(Type::ShootBallHill, static_cast<Env>(-1)), "");
}

class ParticleManagerTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        store->SetInt("first_time_play", 1);
        Open();
        RunTo(0.1);
    }

    /// Mean side-on velocity of every particle of a spawned effect, after one frame.
    static engine::Vec2 MeanVelocity(engine::GameObject& effect) {
        std::vector<engine::ParticleSystem*> systems;
        effect.GetComponentsInChildren(systems);
        engine::Vec2 sum;
        int n = 0;
        // An effect can be made of several particle systems, so the sum runs over all of them and
        // weights each particle equally.
        for (auto* ps : systems)
            for (const auto& p : ps->Particles()) {
                sum += p.velocity;
                ++n;
            }
        // With no particles this returns the zero vector instead of dividing by zero, and a
        // direction check on the result then fails.
        return n ? sum / static_cast<float>(n) : engine::Vec2{};
    }

    // Returns the first active root with this name, or null. Objects that are switched off are
    // passed over, so a spent effect is not taken for a playing one.
    engine::GameObject* SpawnedRoot(std::string_view name) {
        for (auto& root : engine.Scenes().ActiveScene()->Roots())
            if (root->Name() == name && root->ActiveSelf()) return root.get();
        return nullptr;
    }
};

TEST_F(ParticleManagerTest, EveryNameOfTheTableIsAPooledItem) {
    auto* pool = engine::ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    for (std::string_view name : ParticleItemNames()) {
        EXPECT_TRUE(pool->HasItem(name)) << name;
        auto spawned = pool->Spawn(name, {0, 0, 0}, {-90, 0, 0});
        ASSERT_TRUE(spawned) << name;
        std::vector<engine::ParticleSystem*> systems;
        spawned.Value()->GetComponentsInChildren(systems);
        EXPECT_FALSE(systems.empty()) << name;
        // No frame has run since Spawn, so the systems must have been started by the spawn itself.
        for (auto* ps : systems) EXPECT_TRUE(ps->IsAlive()) << name << " plays when it is spawned";
    }
}

TEST_F(ParticleManagerTest, EnvironmentIsReadOnEveryCall) {
    auto* manager = ParticleManager::Instance();
    auto& controller = *GameController::Instance();
    controller.environmentType = Env::Winter;
    manager->PlayParticle(Type::BallColliderHill, {1, 2, 0}, {-90, 0, 0});
    controller.environmentType = Env::Volcano;
    manager->PlayParticle(Type::BallColliderHill, {1, 2, 0}, {-90, 0, 0});
    // Still in Volcano: the water effect ignores the environment, unlike the ball effect just
    // before it.
    manager->PlayParticle(Type::BallColliderWater, {1, 2, 0}, {-90, 0, 0});
    manager->PlayParticle(Type::ALL, {1, 2, 0}, {-90, 0, 0});
    const auto lines = Events("particle");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["item"], "BallCollider_Snow");
    EXPECT_EQ(lines[1]["item"], "BallCollider_Volcano");
    EXPECT_EQ(lines[2]["item"], "BallCollider_Water");
    // A type without an item still writes its trace line, with an empty name, which is why four
    // lines are expected.
    EXPECT_EQ(lines[3]["item"], "");
    EXPECT_NE(SpawnedRoot("BallCollider_Snow"), nullptr);
    EXPECT_NE(SpawnedRoot("BallCollider_Volcano"), nullptr);
}

TEST_F(ParticleManagerTest, EffectsPuffTheWayTheyAreTurnedAtTheSpawnPoint) {
    struct Case {
        Type type;
        engine::Vec3 rot;
        const char* item;
        // A unit vector, so its dot product with the mean velocity is the speed in the expected
        // direction.
        engine::Vec2 way;
    };
    // A turn of 90 about y sends the puff towards +x and -90 towards -x, while -90 about x sends
    // it up.
    const Case cases[] = {
        {Type::ShootBallHill, {0, 90, 0}, "ShootBall_Hill", {1, 0}},
        {Type::ShootBallHill, {0, -90, 0}, "ShootBall_Hill", {-1, 0}},
        {Type::BallColliderHill, {-90, 0, 0}, "BallCollider_Hill", {0, 1}},
        {Type::BallColliderWater, {-90, 0, 0}, "BallCollider_Water", {0, 1}},
    };
    const engine::Vec3 at{4, -3, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ParticleManager::Instance()->PlayParticle(c.type, at, c.rot);
        // The first two cases share one item name, so this finds the right object only because the
        // previous round switched its own off.
        engine::GameObject* effect = SpawnedRoot(c.item);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTransform().Position(), at);
        const engine::Vec2 v = MeanVelocity(*effect);
        EXPECT_GT(engine::Vec2::Dot(v, c.way), 1.0f) << "mean velocity " << v.x << ", " << v.y;
        effect->SetActive(false);  // out of the way of the next case
    }
}

TEST_F(ParticleManagerTest, AnEffectGoesBackToThePoolAndIsReused) {
    auto* pool = engine::ObjectPool::Instance();
    const double start = engine.Time().time;
    ParticleManager::Instance()->PlayParticle(Type::ShootBallHill, {0, 0, 0}, {0, 90, 0});
    engine::GameObject* first = SpawnedRoot("ShootBall_Hill");
    ASSERT_NE(first, nullptr);
    // The count covers objects waiting in the pool, so it is 0 while the effect is out and 1 once
    // it has returned.
    EXPECT_EQ(pool->PooledCount("ShootBall_Hill"), 0u);
    RunTo(start + 1.0);
    EXPECT_TRUE(first->ActiveInHierarchy()) << "still playing before its lifetime";
    // The effect's return is expected between 1.0 and 1.3 s after it was played.
    RunTo(start + 1.3);
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_EQ(pool->PooledCount("ShootBall_Hill"), 1u);
    ParticleManager::Instance()->PlayParticle(Type::ShootBallHill, {5, 1, 0}, {0, -90, 0});
    EXPECT_EQ(SpawnedRoot("ShootBall_Hill"), first) << "the same object, out again";
    EXPECT_EQ(first->GetTransform().Position(), engine::Vec3(5, 1, 0));
    // Particles kept from the first play, which went towards +x, would pull this mean the wrong
    // way.
    EXPECT_LT(MeanVelocity(*first).x, 0) << "and turned the new way";
}

}  // namespace
}  // namespace game::testing
