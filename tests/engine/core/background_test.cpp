// An application in the background: with the freeze on, its frames hold game time still while
// components keep their Update; without it (scripted runs), the game goes on as before.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {

// Keeps a separate count for fixed steps, updates and routine steps, so a test can tell which
// kinds of work stood still and which went on.
struct Busy : Component {
    int fixedSteps = 0, updates = 0, frameSteps = 0;
    // Negative means the wait has not ended yet.
    double waitedUntil = -1;  // game time at which a one-second wait ended
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            ++frameSteps;
        }
    }
    Routine OneSecond() {
        co_await WaitForSeconds{1.0f};
        waitedUntil = GetEngine().Time().time;
    }
    void Start() override {
        StartCoroutine(EveryFrame());
        StartCoroutine(OneSecond());
    }
};

// Values copied at one moment, so that a test can compare the state before and after a stretch of
// frames.
struct Snapshot {
    double time, realTime;
    int fixedSteps, updates, frameSteps;
    float tweenX;
    bool called;
};

// The parameter says whether the freeze is on; each test runs both ways and branches where the
// results differ.
class Background : public ::testing::TestWithParam<bool> {
protected:
    Engine engine;
    Busy* busy = nullptr;
    GameObject* mover = nullptr;
    bool called = false;

    void SetUp() override {
        engine.SetFreezeInBackground(GetParam());
        engine.Scenes().Register("S", [](Scene& s) { s.CreateObject("busy")->AddComponent<Busy>(); });
        engine.Scenes().Register("Next", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        Scene* scene = engine.Scenes().ActiveScene();
        busy = scene->Find("busy")->GetComponent<Busy>();
        mover = scene->CreateObject("mover");
        engine.Tick(1 / 60.0f);  // t = 0
        // The tween covers 10 units in 2 s and the call is due at 0.8 s. After the 30 frames
        // below, at 0.5 s, the tween, the call and Busy's one-second wait are all unfinished, so a
        // pause catches each of them midway.
        engine.Tweens().Move(mover->GetTransform(), {10, 0, 0}, 2.0f).SetEase(Ease::Linear);
        engine.Tweens().DelayedCall(*mover, 0.8f, [this] { called = true; });
        Frames(30, 1 / 60.0f);  // half a second in play
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    Snapshot Now() const {
        return {engine.Time().time, engine.Time().realTime, busy->fixedSteps, busy->updates,
                busy->frameSteps, mover->GetTransform().Position().x, called};
    }
};

TEST_P(Background, FramesInTheBackgroundHoldGameTimeOnlyWhenFrozen) {
    const bool freeze = GetParam();
    const Snapshot before = Now();
    engine.SetApplicationPaused(true);
    EXPECT_EQ(engine.GameTimeFrozen(), freeze);
    Frames(60, 0.1f);  // six seconds away, at the window's background pace
    const Snapshot away = Now();

    EXPECT_NEAR(away.realTime - before.realTime, 6.0, 1e-4) << "real time always runs";
    EXPECT_EQ(away.updates - before.updates, 60) << "components still get their Update";
    if (freeze) {
        // Compared exactly, since a frozen clock must not creep even by a rounding error.
        EXPECT_EQ(away.time, before.time);
        EXPECT_EQ(engine.Time().deltaTime, 0.0f);
        EXPECT_EQ(away.fixedSteps, before.fixedSteps);
        EXPECT_EQ(away.frameSteps, before.frameSteps);
        EXPECT_EQ(away.tweenX, before.tweenX);
        EXPECT_FALSE(away.called);
        EXPECT_LT(busy->waitedUntil, 0);
    } else {
        EXPECT_NEAR(away.time - before.time, 6.0, 1e-4);
        EXPECT_GT(away.fixedSteps, before.fixedSteps);
        EXPECT_EQ(away.frameSteps - before.frameSteps, 60);
        // Game time is now about 6.5 s, well past the tween's 2 s, so it rests exactly on its end
        // value.
        EXPECT_EQ(away.tweenX, 10.0f);
        EXPECT_TRUE(away.called);
        EXPECT_GE(busy->waitedUntil, 1.0);
    }

    engine.SetApplicationPaused(false);
    // Forty frames add 0.67 s to the 0.5 s played before the pause. That passes the call at 0.8
    // and the wait at 1.0 but not the tween's end: 70 of its 120 frames are done, so x is near
    // 5.83.
    Frames(40, 1 / 60.0f);
    EXPECT_FALSE(engine.GameTimeFrozen());
    if (freeze) {
        // Everything picks up where it stood: the second's wait ends one game second in.
        EXPECT_NEAR(busy->waitedUntil, 1.0, 2 / 60.0);
        EXPECT_TRUE(called);
        EXPECT_NEAR(mover->GetTransform().Position().x, 10.0f * 70 / 120, 0.3f);
    }
}

TEST_P(Background, ASceneAskedForInTheBackgroundOpensOnlyOnceTheGameRunsAgain) {
    const bool freeze = GetParam();
    engine.SetApplicationPaused(true);
    // Only queues the scene. A frozen engine keeps the request through its background frames, and
    // the first frame after the pause carries it out.
    engine.Scenes().LoadScene("Next");
    Frames(3, 0.1f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), freeze ? "S" : "Next");
    engine.SetApplicationPaused(false);
    Frames(1, 1 / 60.0f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Next");
}

// Names the two runs Frozen and Running in place of gtest's default index.
INSTANTIATE_TEST_SUITE_P(Freeze, Background, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Frozen" : "Running");
                         });

}  // namespace
