// The particle emitter: where its cone points under 3D Euler angles, how much it emits by
// time, distance and bursts, how particles move and fade, and that a seed replays it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

constexpr float DT = 1.0f / 60.0f;

/// An engine with one empty scene to put emitters in.
class Emitters {
public:
    // Make puts its objects in the active scene, so the scene has to be active by the end of the
    // constructor.
    explicit Emitters(uint64_t seed = 12345) : engine(seed) {
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
    }

    /// An emitter made inactive, set up by `configure`, then activated (which plays it).
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure, Vec3 euler = {}) {
        GameObject* o = engine.Scenes().ActiveScene()->CreateObject("fx");
        // The rotation and the settings must be in place before activation, because a burst at
        // time 0 is due as soon as the effect plays.
        o->SetActive(false);
        o->GetTransform().SetLocalEulerAngles(euler);
        auto* ps = o->AddComponent<ParticleSystem>();
        configure(*ps);
        o->SetActive(true);
        return *ps;
    }

    void RunFor(float seconds) {
        // The small margin absorbs the rounding that builds up in t, which could otherwise add a
        // tick: RunFor(DT) is one tick and RunFor(0.25f) fifteen. A span that is not a whole
        // number of ticks is rounded up.
        for (float t = 0; t < seconds - 1e-5f; t += DT) engine.Tick(DT);
    }

    Engine engine;
};

// Inheriting Emitters lets tests call Make and RunFor directly, each on a fresh engine with the
// default seed. The seed test builds Emitters itself, since it needs to choose the seed.
class ParticleSystemTest : public ::testing::Test, public Emitters {};

// The expected value is the x and y of the turned forward axis, not a unit vector in general: it
// shrinks to zero as the axis turns into the screen.
struct AxisCase {
    Vec3 euler;
    Vec2 expected;
};

TEST(ParticleSystemAxis, LocalForwardSeenSideOn) {
    const AxisCase cases[] = {
        {{0, 90, 0}, {1, 0}},     // the shot puffs forward when the force is positive
        {{0, -90, 0}, {-1, 0}},   // ... and backward otherwise
        {{-90, 0, 0}, {0, 1}},    // bounces and splashes burst upward
        {{90, 0, 0}, {0, -1}},
        {{0, 0, 0}, {0, 0}},      // straight into the screen: nothing sideways
        {{0, 90, 45}, {1, 0}},   // z turns about the axis itself first: no change
        {{-45, 90, 0}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
    };
    for (const AxisCase& c : cases) {
        const Vec2 f = ParticleSystem::ForwardOnScreen(c.euler);
        EXPECT_NEAR(f.x, c.expected.x, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_NEAR(f.y, c.expected.y, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST_F(ParticleSystemTest, NarrowConeSpraysAlongTheTurnedAxis) {
    struct Case {
        Vec3 euler;
        Vec2 direction;
    };
    // The three emitters share one scene, and earlier ones keep running while later ones are
    // tested; only the newest is examined in each round.
    for (const Case& c : {Case{{0, 90, 0}, {1, 0}}, Case{{0, -90, 0}, {-1, 0}}, Case{{-90, 0, 0}, {0, 1}}}) {
        ParticleSystem& ps = Make(
            [](ParticleSystem& p) {
                p.coneAngle = 10;
                p.bursts = {{0, 30}};
                p.startSpeedMin = p.startSpeedMax = 5;
            },
            c.euler);
        RunFor(DT);
        ASSERT_EQ(ps.Particles().size(), 30u);
        for (const auto& p : ps.Particles()) {
            // A speed of 5 at most 10 degrees off the axis keeps at least 5 * cos(10°), about
            // 4.92, along it.
            const Vec2 v = p.velocity;
            // Within the 10 degree cone: the side-on component along the axis dominates.
            EXPECT_GT(Vec2::Dot(v, c.direction), 5 * std::cos(10 * DEG2RAD) - 1e-3f);
        }
    }
}

TEST_F(ParticleSystemTest, WideConeSpreadsToBothSidesOfTheAxis) {
    ParticleSystem& ps = Make(
        [](ParticleSystem& p) {
            p.coneAngle = 60;
            p.bursts = {{0, 200}};
            // The cap is set above the burst of 200 so that it cannot cut the sample short.
            p.maxParticles = 500;
        },
        {-90, 0, 0});
    RunFor(DT);
    int left = 0, right = 0;
    for (const auto& p : ps.Particles()) {
        EXPECT_GT(p.velocity.y, 0);  // never below the horizon of a 60 degree cone around up
        (p.velocity.x < 0 ? left : right)++;
    }
    // An even split would be about 100 on each side; 60 leaves room for chance, and the fixed seed
    // makes the outcome repeatable.
    EXPECT_GT(left, 60);
    EXPECT_GT(right, 60);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsForTheDurationThenStops) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.rateOverTime = 40;
        p.startLifetimeMin = p.startLifetimeMax = 10;
    });
    RunFor(1.0f);
    // 40 per second for 0.5 seconds is 20, with one either way for how the ticks fall at the end.
    // The lifetime of 10 seconds outlasts the run, so the particles are still there for the
    // IsAlive check.
    EXPECT_NEAR(static_cast<double>(ps.EmittedCount()), 20.0, 1.0);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive()) << "particles outlive the emission";
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEachCycleUntilStopped) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.duration = 0.25f;
        p.looping = true;
        // With a cycle of 0.25 seconds the bursts fall at 0.1, 0.35, 0.6 and 0.85, so one second
        // gives 4 * 3 = 12 particles.
        p.bursts = {{0.1f, 3}};
        p.startLifetimeMin = p.startLifetimeMax = 10;
    });
    RunFor(1.0f);
    EXPECT_EQ(ps.EmittedCount(), 12u);  // one burst in each of the four cycles
    ps.Stop();
    // Without the stop, this half second would hold the bursts due at 1.1 and 1.35 and the count
    // would reach 18.
    RunFor(0.5f);
    EXPECT_EQ(ps.EmittedCount(), 12u);
}

TEST_F(ParticleSystemTest, RateOverDistanceFollowsTheMovementOnly) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.looping = true;
        p.rateOverDistance = 10;
        // With no speed and a long life, each particle stays where it was laid, so the positions
        // read at the end are a record of the path.
        p.startSpeedMin = p.startSpeedMax = 0;
        p.startLifetimeMin = p.startLifetimeMax = 100;
        p.maxParticles = 1000;
    });
    RunFor(0.5f);
    EXPECT_EQ(ps.EmittedCount(), 0u) << "a resting emitter leaves nothing";
    Transform& t = ps.GetTransform();
    for (int i = 1; i <= 30; ++i) {
        t.SetLocalPosition({i * 0.1f, 0, 0});  // 3 units in 30 frames
        engine.Tick(DT);
    }
    // 3 units at 10 particles per unit make 30; the count depends on the distance covered, not on
    // the 30 frames it took.
    EXPECT_NEAR(static_cast<double>(ps.EmittedCount()), 30.0, 1.0);
    // Laid along the path, not bunched at the frame positions.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : ps.Particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    EXPECT_LT(minX, 0.2f);
    EXPECT_GT(maxX, 2.8f);
}

TEST_F(ParticleSystemTest, GravityModifierBendsThePathAndLifetimeEndsIt) {
    ParticleSystem& ps = Make(
        [](ParticleSystem& p) {
            // A cone of zero angle turned to face +x gives a starting velocity of exactly (4, 0),
            // so any y velocity seen later comes from gravity alone.
            p.coneAngle = 0;
            p.bursts = {{0, 1}};
            p.startSpeedMin = p.startSpeedMax = 4;
            p.gravityModifier = 0.5f;
            p.duration = 0.2f;
            p.startLifetimeMin = p.startLifetimeMax = 0.5f;
        },
        {0, 90, 0});
    RunFor(DT);
    ASSERT_EQ(ps.Particles().size(), 1u);
    RunFor(0.25f);
    ASSERT_EQ(ps.Particles().size(), 1u);
    const auto& p = ps.Particles().front();
    EXPECT_NEAR(p.velocity.x, 4, 1e-4f);
    // Half of 9.81 is 4.905 per second, multiplied by the particle's own age so that the moment of
    // birth does not matter. One tick changes the velocity by about 0.08, so a result a whole tick
    // out would exceed the 0.05 allowed.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f * (p.age), 0.05f);
    // This brings the run to 34 ticks, about 0.57 seconds, past both the 0.2 second emission and
    // the 0.5 second life; IsAlive turns false only when both are over.
    RunFor(0.3f);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ReactivationReplaysTheEffect) {
    ParticleSystem& ps = Make([](ParticleSystem& p) { p.bursts = {{0, 5}}; });
    // The default duration and lifetime have to run out within these two seconds, or the effect
    // would still be alive at the next check.
    RunFor(2.0f);
    EXPECT_FALSE(ps.IsAlive());
    ps.Object()->SetActive(false);
    ps.Object()->SetActive(true);
    RunFor(DT);
    // Five rather than ten: the replay starts again from the burst and nothing of the first run is
    // left.
    EXPECT_EQ(ps.Particles().size(), 5u);
}

TEST(ParticleCurves, InterpolateBetweenKeysAndClampOutside) {
    // Keys are time and value pairs. At 0.25 the curve is halfway from 1 to 3, giving 2, and at
    // 0.75 halfway from 3 to 0, giving 1.5.
    const ParticleCurve size{{{0, 1}, {0.5f, 3}, {1, 0}}};
    EXPECT_FLOAT_EQ(size.At(-1), 1);
    EXPECT_FLOAT_EQ(size.At(0.25f), 2);
    EXPECT_FLOAT_EQ(size.At(0.75f), 1.5f);
    EXPECT_FLOAT_EQ(size.At(2), 0);
    // A curve with no keys is a constant 1, which as a multiplier changes nothing.
    EXPECT_FLOAT_EQ(ParticleCurve{}.At(0.3f), 1);
    const ParticleGradient fade = ParticleGradient::FadeOut();
    EXPECT_FLOAT_EQ(fade.At(0.25f).a, 0.75f);
    EXPECT_FLOAT_EQ(fade.At(0.25f).r, 1);
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifeReachTheDrawing) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.bursts = {{0, 1}};
        p.startSpeedMin = p.startSpeedMax = 0;
        p.startLifetimeMin = p.startLifetimeMax = 1;
        p.startSizeMin = p.startSizeMax = 2;
        p.startColorA = p.startColorB = Color{1, 0, 0, 1};
        p.colorOverLifetime = ParticleGradient::FadeOut();
        p.sizeOverLifetime = ParticleCurve::Line(1, 0);
    });
    // Half of the one second life, plus one tick for the frame in which the burst comes out.
    RunFor(0.5f + DT);
    DrawList list;
    list.Scale({100, 100});  // world units to pixels, so the one-pixel feather is small
    const OrthoCamera camera;
    ps.Draw(list, RenderContext{camera});
    float maxAlpha = 0, maxX = 0;
    for (const auto& v : list.Vertices()) {
        EXPECT_FLOAT_EQ(v.color.g, 0);
        // The transparent outer rim of the feather lies beyond the visible edge and would push
        // maxX outwards.
        if (v.color.a <= 0) continue;
        maxAlpha = std::max(maxAlpha, v.color.a);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(maxAlpha, 0.5f, 0.03f);
    // The size of 2 is scaled to 1 unit, or 100 pixels, so the edge is 50 pixels right of the
    // centre at the origin.
    EXPECT_NEAR(maxX, 50, 1.5f) << "half the start size across at half its life";
}

TEST(ParticleSystemSeed, SameSeedSameParticlesOtherSeedOthers) {
    // Each run owns its engine, so no random state carries over. The positions are copied out
    // because the particle system goes away with the engine on return.
    auto run = [](uint64_t seed) {
        Emitters f(seed);
        ParticleSystem& ps = f.Make([](ParticleSystem& p) {
            p.coneAngle = 45;
            p.bursts = {{0, 8}};
            p.startSpeedMin = 1;
            p.startSpeedMax = 6;
        });
        f.RunFor(0.2f);
        std::vector<Vec2> out;
        for (const auto& p : ps.Particles()) out.push_back(p.position);
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Checking the size first stops two empty lists from passing as equal.
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace engine
