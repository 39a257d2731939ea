// Terrain made of chains: balls land on top whatever order the points were authored in, and
// bounciness orders the bounce heights.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/physics_test_support.h"

namespace engine::physics_test {
namespace {

float HillHeight(float x) { return 0.6f * std::sin(x * 0.5f); }

std::vector<Vec2> HillLine(float from, float to, float spacing) {
    std::vector<Vec2> pts;
    for (float x = from; x <= to + 1e-4f; x += spacing) pts.push_back({x, HillHeight(x)});
    return pts;
}

// A block of ground: the hill line on top, closed below at y = -5. Clockwise, the order a
// Box2D loop would not collide with from outside.
std::vector<Vec2> HillBlock(float from, float to, float spacing) {
    std::vector<Vec2> pts = HillLine(from, to, spacing);
    pts.push_back({to, -5});
    pts.push_back({from, -5});
    return pts;
}

float DistanceToLine(Vec2 p, const std::vector<Vec2>& pts) {
    float best = 1e9f;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1], ab = pts[i] - a;
        float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
        best = std::min(best, Vec2::Distance(p, a + ab * t));
    }
    return best;
}

struct RestCase {
    const char* name;
    bool loop;
    bool reversed;
};

class ChainRestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ChainRestTest, BallDroppedOnTerrainComesToRestOnTop) {
    const RestCase& c = GetParam();
    std::vector<Vec2> pts = c.loop ? HillBlock(-20, 20, 0.25f) : HillLine(-20, 20, 0.25f);
    if (c.reversed) std::reverse(pts.begin(), pts.end());
    GameObject* ground = S().CreateObject("Ground");
    auto* chain = ground->AddComponent<ChainCollider2D>();
    chain->SetLoop(c.loop);
    chain->SetPoints(pts);

    // Dropped into a hollow and onto a slope, from high enough to hit hard.
    for (float x : {-3.1f, 1.0f}) {
        GameObject* ball = Ball("Ball", {x, 6});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->SetAngularDrag(2);  // rolling would otherwise rock in the hollow for a long time
        Step(900);
        Vec2 p = rb->Position();
        EXPECT_GT(p.y, HillHeight(p.x)) << c.name << " x=" << x;
        EXPECT_NEAR(DistanceToLine(p, pts), 0.25f, 0.02f) << c.name << " x=" << x;
        EXPECT_TRUE(rb->IsSleeping()) << c.name << " x=" << x;  // at rest long enough for Box2D to park it
        engine.DestroyImmediate(ball);
    }
}

INSTANTIATE_TEST_SUITE_P(Windings, ChainRestTest,
                         ::testing::Values(RestCase{"open, left to right", false, false},
                                           RestCase{"open, right to left", false, true},
                                           RestCase{"loop, clockwise", true, false},
                                           RestCase{"loop, counter-clockwise", true, true}),
                         [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(PhysicsTest, BouncierBallsBounceHigher) {
    FlatChain();
    std::vector<float> heights;
    for (float bounciness : {0.0f, 0.3f, 0.6f, 0.9f}) {
        GameObject* ball = Ball("Ball", {0, 4}, 0.25f, bounciness);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        bool landed = false;
        float peak = 0;
        for (int i = 0; i < 200; ++i) {
            Step();
            float y = rb->Position().y;
            if (!landed && y < 0.3f) landed = true;
            if (landed) peak = std::max(peak, y);
        }
        heights.push_back(peak - 0.25f);  // height of the ball's bottom above the ground
        engine.DestroyImmediate(ball);
    }
    EXPECT_LT(heights[0], 0.05f);  // no bounce at all
    for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_GT(heights[i], heights[i - 1] + 0.1f) << i;
    // Restitution 0.9 returns most of the 3.75 drop.
    EXPECT_GT(heights.back(), 2.5f);
}

TEST_F(PhysicsTest, OpenChainIsOneSidedButEdgeColliderBlocksFromBelow) {
    // A ball thrown up from below: the chain (terrain seen from above) lets it through, the
    // two-sided edge line stops it.
    struct Case {
        bool edge;
        bool passes;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        GameObject* line = S().CreateObject("Line");
        std::vector<Vec2> pts{{-5, 2}, {0, 2}, {5, 2}};
        if (c.edge) line->AddComponent<EdgeCollider2D>()->SetPoints(pts);
        else line->AddComponent<ChainCollider2D>()->SetPoints(pts);
        GameObject* ball = Ball("Ball", {0.3f, 0});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({0, 6});
        Step(40);
        EXPECT_EQ(rb->Position().y > 2, c.passes) << (c.edge ? "edge" : "chain");
        engine.DestroyImmediate(ball);
        engine.DestroyImmediate(line);
    }
}

}  // namespace
}  // namespace engine::physics_test
