/*
 * Checks that delayed calls, tweens, routines and fixed steps follow game time and end with their
 * owner, and tests Input and Event on their own without an engine. The World fixture opens an
 * empty scene, and RunUntil then drives it in frames of 1/60 s. Work can only fire on a frame, so
 * times are checked to within one frame, while resting positions are compared exactly. The first
 * Tick sets the clock to 0 and adds no time, which the fixed-step counts depend on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {

struct World : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Scenes().ActivatePending();
        scene = engine.Scenes().ActiveScene();
    }
    // Stops at the first frame at or after t, so deadlines up to t have been passed when it
    // returns.
    void RunUntil(double t) {
        while (engine.Time().time + 1e-9 < t) engine.Tick(1 / 60.0f);
    }
};

TEST_F(World, ChainedDelayedCallsRunAtTheSumOfTheirDelays) {
    GameObject* o = scene->CreateObject("o");
    double fired = -1;
    engine.Tick(1 / 60.0f);  // frame 0 at t = 0
    // The second call is made from inside the first. 1.25 s is 75 frames and 1.05 s is 63, so it
    // is due on frame 138, at 2.3 s; the checks allow it a frame late but not early.
    engine.Tweens().DelayedCall(*o, 1.25f, [&] {
        engine.Tweens().DelayedCall(*o, 1.05f, [&] { fired = engine.Time().time; });
    });
    RunUntil(3);
    EXPECT_NEAR(fired, 2.3, 1 / 60.0 + 1e-6);
    EXPECT_GE(fired + 1e-6, 2.3);
}

TEST_F(World, DelayedCallsAndTweensDieWithTheirOwner) {
    GameObject* o = scene->CreateObject("o");
    bool fired = false;
    engine.Tweens().DelayedCall(*o, 0.5f, [&] { fired = true; });
    engine.Tweens().Move(o->GetTransform(), {5, 0, 0}, 1.0f);
    RunUntil(0.2);
    // At 0.2 s both the call, due at 0.5, and the tween, ending at 1.0, are still pending.
    engine.Destroy(o);
    RunUntil(2);
    EXPECT_FALSE(fired);
    EXPECT_EQ(engine.Tweens().Count(), 0u);
}

TEST_F(World, FinishedTweenLandsExactlyOnItsEndValue) {
    struct Case { Ease ease; int loops; LoopType type; float expectedX; };
    // Restart ends on the end value whatever the number of rounds. Yoyo ends there after an odd
    // number, 3.3 after three, and back at the start after an even one, 0.1 after two.
    std::vector<Case> cases = {{Ease::OutBack, 1, LoopType::Restart, 3.3f},
                               {Ease::InOutQuad, 2, LoopType::Yoyo, 0.1f},
                               {Ease::OutBounce, 3, LoopType::Yoyo, 3.3f},
                               {Ease::Linear, 2, LoopType::Restart, 3.3f}};
    for (auto& c : cases) {
        GameObject* o = scene->CreateObject("o");
        // Neither 0.1 nor 3.3 is exact in binary, so start plus difference could miss the end by a
        // rounding error. The exact comparison below catches a tween that does not write its end
        // value itself.
        o->GetTransform().SetPosition({0.1f, 0, 0});
        bool completed = false;
        engine.Tweens().Move(o->GetTransform(), {3.3f, 1, 0}, 0.37f).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
            completed = true;
        });
        RunUntil(engine.Time().time + 0.37 * c.loops + 0.1);
        EXPECT_TRUE(completed);
        EXPECT_EQ(o->GetTransform().Position().x, c.expectedX);  // exact, not near
    }
}

TEST_F(World, KillByTargetStopsOnlyThatTargetAndCanComplete) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    engine.Tweens().Move(a->GetTransform(), {4, 0, 0}, 1.0f);
    engine.Tweens().Move(b->GetTransform(), {4, 0, 0}, 1.0f);
    RunUntil(0.3);
    // The second argument completes the tween as it is killed, moving a straight to 4 from
    // partway; b's tween must not notice.
    engine.Tweens().Kill(&a->GetTransform(), true);
    EXPECT_EQ(a->GetTransform().Position().x, 4.0f);
    EXPECT_FALSE(engine.Tweens().IsTweening(&a->GetTransform()));
    EXPECT_TRUE(engine.Tweens().IsTweening(&b->GetTransform()));
}

TEST_F(World, ShakeReturnsToItsOrigin) {
    GameObject* cam = scene->CreateObject("cam");
    cam->GetTransform().SetLocalPosition({1, 2, -10});
    engine.Tweens().ShakePosition(cam->GetTransform(), 0.3f, {0.5f, 0.5f, 0});
    RunUntil(0.15);
    // Halfway through the 0.3 s shake the camera must be off its place. Afterwards it has to be
    // back exactly, with no drift left from the offsets.
    EXPECT_NE(cam->GetTransform().LocalPosition(), (Vec3{1, 2, -10}));
    RunUntil(0.5);
    EXPECT_EQ(cam->GetTransform().LocalPosition(), (Vec3{1, 2, -10}));
}

struct Blinker : Component {
    // The list belongs to the test and must be alive on any frame that resumes Run.
    std::vector<double>* log;
    explicit Blinker(std::vector<double>* l) : log(l) {}
    Routine Run() {
        while (true) {
            // Logs before waiting, so entries fall at about 0, 0.5 and 1.0, three of them by 1.2
            // s.
            log->push_back(GetEngine().Time().time);
            co_await WaitForSeconds{0.5f};
        }
    }
    void Start() override { StartCoroutine(Run()); }
};

TEST_F(World, RoutinesWaitInGameTimeAndEndWhenTheObjectIsHidden) {
    std::vector<double> log;
    GameObject* o = scene->CreateObject("o");
    o->AddComponent<Blinker>(&log);
    RunUntil(1.2);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(log[1], 0.5, 1 / 60.0 + 1e-6);
    EXPECT_NEAR(log[2], 1.0, 1 / 60.0 + 1e-6);
    o->SetActive(false);
    o->SetActive(true);  // Start does not run twice: the routine stays ended
    RunUntil(3);
    EXPECT_EQ(log.size(), 3u);
}

struct SelfStopper : Component {
    int steps = 0;
    Routine Run() {
        ++steps;
        co_await NextFrame{};
        ++steps;
        // The coroutine's frame has to outlive this call, because the body still runs on to the
        // next co_await. It is not resumed after that, so steps stays at 2.
        Object()->SetActive(false);  // ends this very routine while it runs
        co_await NextFrame{};
        ++steps;
    }
    void Start() override { StartCoroutine(Run()); }
};

TEST_F(World, RoutineThatHidesItsOwnObjectEndsSafely) {
    GameObject* o = scene->CreateObject("o");
    auto* s = o->AddComponent<SelfStopper>();
    RunUntil(0.2);
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(InputTest, DeviceYDownBecomesYUpAndTouchZeroDrivesThePrimaryPointer) {
    Input in;
    in.SetScreenSize(1920, 1080);
    // Finger 7 sits at index 0: ids come from the device, indexes from the list. Device y 80 on a
    // screen 1080 high becomes 1000.
    in.FeedTouch(7, TouchPhase::Began, {100, 80});
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.MousePosition(), (Vec2{100, 1000}));
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // A touch with no event in the new frame reads Stationary.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.FeedTouch(8, TouchPhase::Began, {500, 500});  // a second finger does not press again
    in.FeedTouch(7, TouchPhase::Moved, {110, 70});
    // Device y went from 80 to 70, which is up the screen, so the y delta is +10.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{10, 10}));
    in.FeedTouch(7, TouchPhase::Ended, {110, 70});
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    // The finished touch leaves the list when the next frame begins, and finger 8 moves down to
    // index 0.
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 8);
}

TEST(InputTest, PressOverInterfaceIsRemembered) {
    Input in;
    in.SetScreenSize(100, 100);
    // The query gets positions with y pointing up: a press at device y 5 arrives as 95 and hits
    // the bar, one at 50 arrives as 50 and misses it.
    in.SetOverUIQuery([](Vec2 p) { return p.y > 90; });  // a top bar
    in.FeedMouseButton(0, true, {50, 5});
    EXPECT_TRUE(in.PressBeganOverUI());
    EXPECT_TRUE(in.IsPointerOverUI());
    in.BeginFrame();
    in.FeedMouseButton(0, false, {50, 5});
    in.BeginFrame();
    in.FeedMouseButton(0, true, {50, 50});
    EXPECT_FALSE(in.PressBeganOverUI());
}

TEST(EventTest, StartsWithANoOpHandlerAndRaisesInOrder) {
    Event<bool> ev;
    // The count includes the built-in handler that does nothing.
    EXPECT_EQ(ev.HandlerCount(), 1u);
    ev.Invoke(true);  // nothing to do, nothing breaks
    std::vector<int> order;
    ev.Add([&](bool) { order.push_back(1); });
    auto id = ev.Add([&](bool) { order.push_back(2); });
    ev.Invoke(false);
    ev.Remove(id);
    ev.Invoke(false);
    // The first call runs both handlers, giving 1 and 2; after the removal the last call adds only
    // 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

}  // namespace

namespace {

struct StepCounter : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(FixedStepTest, FramesOfOneStepLengthRunOneStepEach) {
    struct Case { float frame; int frames; int expectedSteps; };
    // A step is 0.02 s and the first frame adds no time. So 299 frames of 0.02 give 299 steps, 299
    // / 60 = 4.983 s gives 249, and 99 * 0.05 = 4.95 s gives 247, with the remainder carried over.
    // The first case ends right on a step boundary, where a step lost to rounding would show.
    Case cases[] = {{0.02f, 300, 299}, {1 / 60.0f, 300, 249}, {0.05f, 100, 247}};
    for (auto& c : cases) {
        // A new engine for each case starts the clock and the leftover time from zero.
        engine::Engine e;
        e.Scenes().Register("S", [](engine::Scene& s) { s.CreateObject("o")->AddComponent<StepCounter>(); });
        e.Scenes().LoadScene("S");
        e.Scenes().ActivatePending();
        auto* counter = e.Scenes().ActiveScene()->Find("o")->GetComponent<StepCounter>();
        for (int i = 0; i < c.frames; ++i) e.Tick(c.frame);
        // The first frame starts the clock at 0, so it adds no time.
        EXPECT_EQ(counter->steps, c.expectedSteps) << c.frame;
    }
}

}  // namespace
