// Timed work across scene changes, loops, eases, end-of-frame routines and the seeded random
// numbers a replay depends on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {

// Scene A holds one object and B is empty. LoadScene only queues a scene, so ActivatePending opens
// it at once and lets a test read ActiveScene from its first line. The zero-length Tick uses up
// the first frame.
struct Scenes : ::testing::Test {
    Engine engine;
    void SetUp() override {
        engine.Scenes().Register("A", [](Scene& s) { s.CreateObject("controller"); });
        engine.Scenes().Register("B", [](Scene&) {});
        engine.Scenes().LoadScene("A");
        engine.Scenes().ActivatePending();
        engine.Tick(0);
    }
    // Runs whole frames of 1/60 s until game time reaches t, so it may overshoot by part of a
    // frame. The 1e-9 slack stops a sum that rounds just below t from costing an extra frame. Game
    // time must be moving, or the loop does not end.
    void RunUntil(double t) {
        while (engine.Time().time + 1e-9 < t) engine.Tick(1 / 60.0f);
    }
};

TEST_F(Scenes, LeavingASceneDropsItsPendingCallsAndTweensButKeepsThoseOfSurvivors) {
    GameObject* controller = engine.Scenes().ActiveScene()->Find("controller");
    ASSERT_NE(controller, nullptr);
    GameObject* keeper = engine.Scenes().ActiveScene()->CreateObject("keeper");
    // Takes the keeper out of scene A's lifetime, so it and its delayed call outlast the change to
    // B.
    engine.DontDestroyOnLoad(keeper);

    std::vector<std::string> ran;
    // The calls capture raw pointers on purpose: run after the scene is gone they would touch
    // freed memory, which the sanitizer build reports.
    engine.Tweens().DelayedCall(*controller, 1.0f, [&ran, controller] { ran.push_back(controller->Name()); });
    engine.Tweens().Move(controller->GetTransform(), {5, 0, 0}, 2.0f).OnComplete([&ran] { ran.push_back("tween"); });
    engine.Tweens().DelayedCall(*keeper, 1.0f, [&ran, keeper] { ran.push_back(keeper->Name()); });

    RunUntil(0.5);
    // At 0.5 s all three are still pending: the calls are due at 1.0 and the tween ends at 2.0.
    // Running on to 3.0 passes each deadline, so anything that was not dropped would show up in
    // ran.
    ASSERT_TRUE(engine.Scenes().LoadScene("B"));
    RunUntil(3.0);

    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "B");
    EXPECT_EQ(ran, (std::vector<std::string>{"keeper"}));
    EXPECT_EQ(engine.Tweens().Count(), 0u);
}

TEST_F(Scenes, StoppingAnObjectsTweensLeavesItsDelayedCallsToRun) {
    GameObject* o = engine.Scenes().ActiveScene()->CreateObject("o");
    bool called = false;
    engine.Tweens().DelayedCall(*o, 0.5f, [&] { called = true; });
    engine.Tweens().Move(o->GetTransform(), {3, 0, 0}, 1.0f);
    RunUntil(0.2);
    // Move's tween is looked up by the transform and the delayed call was given the object, so
    // both pointers are killed. The call, due at 0.5, has to survive both.
    engine.Tweens().Kill(o);
    engine.Tweens().Kill(&o->GetTransform());
    EXPECT_FALSE(engine.Tweens().IsTweening(&o->GetTransform()));
    RunUntil(1.0);
    EXPECT_TRUE(called) << "a delayed call is never cancelled while its owner lives";
}

TEST_F(Scenes, LoopsRepeatRunBackAndAnEndlessLoopRunsUntilKilled) {
    Scene& s = *engine.Scenes().ActiveScene();
    GameObject* restart = s.CreateObject("restart");
    GameObject* yoyo = s.CreateObject("yoyo");
    GameObject* endless = s.CreateObject("endless");
    const float d = 0.5f;
    // Three restart rounds last 1.5 s and two yoyo rounds 1.0 s. The linear ease makes positions
    // easy to work out: 10 units in 0.5 s is about 0.33 a frame, which the 0.5 tolerance below
    // covers.
    engine.Tweens().MoveX(restart->GetTransform(), 10, d).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    engine.Tweens().MoveX(yoyo->GetTransform(), 10, d).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    bool endlessCompleted = false;
    Tween forever = engine.Tweens()
                        .MoveX(endless->GetTransform(), 10, d)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { endlessCompleted = true; });

    RunUntil(0.25);
    EXPECT_NEAR(restart->GetTransform().Position().x, 5, 0.5);
    RunUntil(0.75);  // second round: the restart begins again, the yoyo runs back
    EXPECT_NEAR(restart->GetTransform().Position().x, 5, 0.5);
    EXPECT_NEAR(yoyo->GetTransform().Position().x, 5, 0.5);
    // At 0.9 the yoyo is 0.4 s into its 0.5 s way back, so x is about 10 * (1 - 0.8) = 2.
    RunUntil(0.9);
    EXPECT_LT(yoyo->GetTransform().Position().x, 3.0f) << "a yoyo's second round heads back to the start";

    RunUntil(2.0);
    EXPECT_EQ(restart->GetTransform().Position().x, 10.0f) << "three rounds end on the end value";
    EXPECT_EQ(yoyo->GetTransform().Position().x, 0.0f) << "there and back ends where it began";

    RunUntil(20.0);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FALSE(endlessCompleted);
    // Kill leaves the object where it stands and does not count as completing, so OnComplete stays
    // silent.
    forever.Kill();
    const float stopped = endless->GetTransform().Position().x;
    RunUntil(21.0);
    EXPECT_FALSE(forever.IsActive());
    EXPECT_EQ(endless->GetTransform().Position().x, stopped);
    EXPECT_FALSE(endlessCompleted);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running without gaps from 0 to InOutBounce; an ease added after
    // that one would not be checked here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << "ease " << i;
    }
    // The shapes the interface relies on: the back eases overshoot, the quadratics do not.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    // At the midpoint an In ease gives 0.5 to its power and an Out ease one minus that: 0.25 and
    // 0.75 for the quadratics, 1 - 0.0625 = 0.9375 for OutQuart.
    EXPECT_NEAR(EaseValue(Ease::InQuad, 0.5f), 0.25f, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::InCubic, 0.5f), 0.125f, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::OutQuart, 0.5f), 0.9375f, 1e-6);
}

std::vector<std::string> order;

struct FrameWatcher : Component {
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    Routine AtEnd() {
        // Nothing is logged before this first wait, so starting the routine adds no entry of its
        // own.
        co_await EndOfFrame{};
        order.push_back("EndOfFrame");
        co_await NextFrame{};
        order.push_back("NextFrame");
    }
};

TEST_F(Scenes, EndOfFrameResumesAfterLateUpdateAndRoutinesDieWithTheirObject) {
    order.clear();
    GameObject* o = engine.Scenes().ActiveScene()->CreateObject("watcher");
    auto* w = o->AddComponent<FrameWatcher>();
    // A warm-up frame, cleared from the log, so the lists below hold one ordinary frame each.
    engine.Tick(1 / 60.0f);
    order.clear();
    w->StartCoroutine(w->AtEnd());
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame"}));

    order.clear();
    w->StartCoroutine(w->AtEnd());
    engine.Tick(1 / 60.0f);  // the first routine goes on; the second reaches its end of frame
    // A routine waiting for the next frame resumes between Update and LateUpdate; one waiting for
    // the end of the frame resumes after both.
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "NextFrame", "LateUpdate", "EndOfFrame"}));
    engine.Destroy(o);
    // Destroy takes effect at the end of this frame, which may still log. The log is therefore
    // cleared again, and the frame after it must stay empty.
    engine.Tick(1 / 60.0f);
    order.clear();
    engine.Tick(1 / 60.0f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
    auto draw = [](uint64_t seed) {
        Random r(seed);
        std::vector<float> out;
        // Adds a float draw to an integer draw, so both kinds of Range have to repeat for the same
        // seed.
        for (int i = 0; i < 16; ++i) out.push_back(r.Range(-1.0f, 1.0f) + static_cast<float>(r.Range(0, 100)));
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        // The high end is left out: Range(2, 5) gives 2, 3 or 4.
        const int v = r.Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
    }
    EXPECT_EQ(r.Range(4, 4), 4) << "an empty range gives its low end";
}

}  // namespace
