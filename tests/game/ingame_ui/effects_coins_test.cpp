// The coin burst over the hole and the two looping decorations.
#include "tests/game/ingame_ui/effects_fixture.h"

#include "engine/core/tweener.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/fade_alpha_tween.h"
#include "game/ingame_ui/fx_coin.h"
#include "game/ingame_ui/fx_coin_set.h"
#include "game/ingame_ui/fx_sprite.h"
#include "game/ingame_ui/masking_anim.h"

namespace game::testing {
namespace {

// A slanted coin gets a fifth of the power sideways and nine tenths of its size upwards: -400
// gives (-80, 360) and 350 gives (70, 315). The sign picks the side only, so no coin is pushed
// down.
TEST(FXCoinPush, FirstCoinStraightUpOthersSlantedBySign) {
    struct Case {
        float power;
        bool first;
        engine::Vec2 force;
    };
    const Case cases[] = {
        {400, true, {0, 400}},
        {-400, true, {0, 400}},  // the first coin ignores the sign
        {-400, false, {-80, 360}},
        {350, false, {70, 315}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 f = FXCoin::PushForce(c.power, c.first);
        EXPECT_FLOAT_EQ(f.x, c.force.x) << c.power << (c.first ? " first" : "");
        EXPECT_FLOAT_EQ(f.y, c.force.y) << c.power << (c.first ? " first" : "");
    }
}

// Runs the burst on the coin set that the play scene itself provides, found through the game
// controller.
class CoinBurstTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        store->SetInt("first_time_play", 1);
        Open();
        RunTo(0.1);
        set = GameController::Instance()->fXCoinSet.Get();
        ASSERT_NE(set, nullptr);
        // The tests index coins 0 to 2 directly, so a set of another size must stop them here.
        ASSERT_EQ(set->child.size(), 3u);
    }

    /// The caller's part (the ball): show the set, then start the burst.
    void Burst(int coins) {
        set->Object()->SetActive(true);
        set->StartEffect(hole, coins);
    }
    // Skips references that are empty and keeps the order of the set.
    std::vector<engine::GameObject*> ActiveCoins() const {
        std::vector<engine::GameObject*> out;
        for (auto& c : set->child)
            if (c.Get() && c.Get()->ActiveSelf()) out.push_back(c.Get());
        return out;
    }
    bool PerfectOn() const { return set->perfectEffect.Get() && set->perfectEffect.Get()->ActiveSelf(); }

    FXCoinSet* set = nullptr;
    const engine::Vec3 hole{6, -2, 0};
};

TEST_F(CoinBurstTest, PerfectShotThreeCoinsUpLeftAndRightWithTheEffect) {
    Burst(3);
    ASSERT_EQ(ActiveCoins().size(), 3u);
    EXPECT_TRUE(PerfectOn());
    // Read before any frame has run, so these are the starting positions and not points along the
    // flight.
    for (auto* c : ActiveCoins()) {
        const engine::Vec3 p = c->GetTransform().Position();
        EXPECT_NEAR(p.x, hole.x, 1e-4f);
        EXPECT_NEAR(p.y, hole.y + 1, 1e-4f) << "coins start one unit above the hole";
    }
    const double start = engine.Time().time;
    // Well inside the coins' life of one second, and long enough for their paths to part.
    RunTo(start + 0.3);
    const engine::Vec3 c0 = set->child[0].Get()->GetTransform().Position();
    const engine::Vec3 c1 = set->child[1].Get()->GetTransform().Position();
    const engine::Vec3 c2 = set->child[2].Get()->GetTransform().Position();
    EXPECT_NEAR(c0.x, hole.x, 0.01f) << "coin 0 straight up";
    // Coins start at hole.y + 1, so passing hole.y + 1.5 means a rise of more than half a unit.
    EXPECT_GT(c0.y, hole.y + 1.5f);
    EXPECT_LT(c1.x, hole.x - 0.2f) << "coin 1 to the left";
    EXPECT_GT(c1.y, hole.y + 1.5f);
    EXPECT_GT(c2.x, hole.x + 0.2f) << "coin 2 to the right";
    EXPECT_GT(c2.y, hole.y + 1.5f);
}

// The number asked for is held between 0 and 3: 5 shows three coins and -4 shows none. The perfect
// effect belongs to the full three.
TEST_F(CoinBurstTest, CoinCountDecidesCoinsAndPerfectEffect) {
    struct Case {
        int asked;
        std::size_t coins;
        bool perfect;
    };
    for (const Case& c : {Case{1, 1, false}, Case{5, 3, true}, Case{2, 2, false}, Case{0, 0, false}, Case{-4, 0, false}}) {
        SCOPED_TRACE(c.asked);
        // No time passes between the cases, so coins from the one before are hidden by hand;
        // otherwise the three shown for 5 could be counted again for 2.
        for (auto& coin : set->child) coin.Get()->SetActive(false);
        if (set->perfectEffect.Get()) set->perfectEffect.Get()->SetActive(true);  // a stale effect is switched off
        Burst(c.asked);
        EXPECT_EQ(ActiveCoins().size(), c.coins);
        EXPECT_EQ(PerfectOn(), c.perfect);
    }
}

// A coin lives for one second and fades over the second half. The samples at 0.48 and 1.02 s lie
// just before the fade begins and just after the coin is gone.
TEST_F(CoinBurstTest, ACoinFadesFromHalfItsLifeAndIsGoneAtTheEnd) {
    Burst(1);
    engine::GameObject* coin = set->child[0].Get();
    auto* sprite = coin->GetComponent<FXSprite>();
    ASSERT_NE(sprite, nullptr);
    const double start = engine.Time().time;
    RunTo(start + 0.48);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1) << "no fading in the first half";
    RunTo(start + 0.75);
    EXPECT_LT(sprite->Alpha(), 1);
    // At 0.75 s the fade is half done, and InQuart gives 0.5 to the fourth power = 0.0625, so
    // alpha is still near 0.94. An even fade would already be at 0.5.
    EXPECT_GT(sprite->Alpha(), 0.5f) << "InQuart: slow at first";
    EXPECT_TRUE(coin->ActiveSelf());
    RunTo(start + 1.02);
    EXPECT_FALSE(coin->ActiveSelf());
    Burst(1);
    // The burst reuses the same coin objects, so the alpha left by the last fade has to be put
    // back when it starts.
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1) << "a second burst shows the coin whole again";
}

// The decorations on objects of their own in the play scene.
class DecorationTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        Open();
        RunTo(0.05);
    }
    // The object is switched off before components are added, so they can be configured first. The
    // animation then begins at SetActive(true), the moment from which the tests measure.
    engine::GameObject* Make(const char* name) {
        engine::GameObject* o = engine.Scenes().ActiveScene()->CreateObject(name);
        o->SetActive(false);
        return o;
    }
};

// A cycle is 0.5 s of sliding and 0.5 s of rest. The samples at 0.6 and 0.95 s fall in the rest,
// and 1.1 s is 0.1 s into the next slide.
TEST_F(DecorationTest, SlidingMaskRestartsEachCycleAndStopsWhenHidden) {
    engine::GameObject* o = Make("Shine");
    auto* slide = o->AddComponent<MaskingAnim>();
    slide->startPos = {0, 0, 0};
    slide->endPos = {10, 0, 0};
    slide->time = 0.5f;
    slide->delayTime = 0.5f;
    const double start = engine.Time().time;
    o->SetActive(true);
    auto x = [&] { return o->GetTransform().LocalPosition().x; };
    RunTo(start + 0.6);
    EXPECT_FLOAT_EQ(x(), 10) << "the slide lands on endPos";
    RunTo(start + 0.95);
    EXPECT_FLOAT_EQ(x(), 10) << "and rests there";
    RunTo(start + 1.1);
    EXPECT_GT(x(), 0);
    EXPECT_LT(x(), 10) << "the next cycle started from startPos";
    o->SetActive(false);
    // The position is noted after hiding and compared 1.4 s later, more than a whole cycle, so a
    // slide that kept running would show.
    const float held = x();
    RunTo(start + 2.5);
    EXPECT_FLOAT_EQ(x(), held);
}

// Alpha goes from 1 to 0.65 in half a second and back in the next. The sample at 0.25 s is the
// midpoint, (1 + 0.65) / 2 = 0.825.
TEST_F(DecorationTest, PulsingSpriteSwingsBetweenFullAndLowAlpha) {
    engine::GameObject* o = Make("Pulse");
    auto* sprite = o->AddComponent<FXSprite>();
    o->AddComponent<FadeAlphaTween>()->spriteRenderer = sprite;
    const double start = engine.Time().time;
    o->SetActive(true);
    RunTo(start + 0.25);
    EXPECT_NEAR(sprite->Alpha(), 0.825f, 0.02f);
    RunTo(start + 0.5);
    EXPECT_NEAR(sprite->Alpha(), 0.65f, 0.02f);
    RunTo(start + 1.0);
    EXPECT_NEAR(sprite->Alpha(), 1.0f, 0.02f) << "back and forth";
    // Stops in mid-swing, near 0.825. A pulse still running would have turned at 1.5 s and be near
    // 0.72 at 1.6 s, so an unchanged alpha shows that it has stopped.
    RunTo(start + 1.25);
    o->SetActive(false);
    const float held = sprite->Alpha();
    RunTo(start + 1.6);
    EXPECT_FLOAT_EQ(sprite->Alpha(), held);
}

}  // namespace
}  // namespace game::testing
