// A game sent to the background: a window's session stands still there, with the ball held in
// mid-flight, while a headless (scripted) session goes on in game seconds.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/sdl/sdl_events.h"
#include "game/ball/ball.h"
#include "game/core/game_controller.h"
#include "game/scenes/session.h"
#include "tests/game/scenes/runner_support.h"

namespace game {
namespace {

// Puts one ball in flight, sends the app to the background and checks whether game time and the
// ball stand still or go on. The parameter picks a windowed or a headless session, and both follow
// the same steps up to the checks. The pause and the return enter as SDL window events handed to
// the event pump, which passes them to the engine. Frames are ticked by hand with chosen lengths,
// so the test waits for no real time.
SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The parameter is true for a windowed session and false for a headless one.
class Backgrounded : public ::testing::TestWithParam<bool> {
protected:
    void Feed(engine::Engine& engine, Uint8 event) {
        engine::EventOutcome out;
        pump.Handle(WindowEvent(event), engine, nullptr, out);
    }
    engine::SdlEventPump pump;
};

TEST_P(Backgrounded, AWindowHoldsTheBallInMidFlightAndAScriptedRunDoesNot) {
    const bool window = GetParam();
    const auto dir = runner_support::TempDir(std::string("window-background-") + (window ? "window" : "headless"));
    AppOptions options;
    options.headless = !window;
    options.scene = "MainGame";
    options.chapter = 0;
    options.level = 0;
    options.assetsDir = FLICKMOOR_ASSETS_DIR;
    options.dataDir = dir.string();
    Session session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    engine::Engine& engine = session.GetEngine();
    auto frames = [&](int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    };

    frames(60 * 4, 1 / 60.0f);  // the level's introduction
    GameController* controller = GameController::Instance();
    ASSERT_NE(controller, nullptr);
    Ball* ball = controller->CurrentBall();
    ASSERT_NE(ball, nullptr);
    // The ball is put in flight directly, with no shot input, so the result does not hang on
    // aiming.
    ball->ChangeBallState(E::BallState::Flying);
    ball->EnableBallPhysics();
    ball->ballRigidbody->SetVelocity({4, 9});  // a high shot, in the air for a while
    frames(10, 1 / 60.0f);
    ASSERT_EQ(ball->CurrentBallState(), E::BallState::Flying);
    const engine::Vec3 before = ball->GetTransform().Position();
    const double gameTime = engine.Time().time;

    Feed(engine, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(engine.ApplicationPaused());
    // Twenty ticks of 0.1 s make the 2.0 s that the headless branch expects to find on the game
    // clock.
    frames(20, 0.1f);  // two seconds away, at the window's background pace
    const engine::Vec3 away = ball->GetTransform().Position();
    if (window) {
        // A frozen clock adds nothing, so the window case can demand exact equality; the headless
        // case sums float steps and needs a tolerance.
        EXPECT_EQ(engine.Time().time, gameTime);
        EXPECT_EQ(away, before) << "the ball waits in the air";
        EXPECT_EQ(ball->CurrentBallState(), E::BallState::Flying);
    } else {
        EXPECT_NEAR(engine.Time().time - gameTime, 2.0, 1e-3);
        EXPECT_NE(away, before);
    }

    Feed(engine, SDL_WINDOWEVENT_RESTORED);
    ASSERT_FALSE(engine.ApplicationPaused());
    if (window) {
        // Only x is compared, because the height rises and falls while the sideways speed of 4
        // keeps x growing.
        frames(5, 1 / 60.0f);
        EXPECT_GT(ball->GetTransform().Position().x, before.x) << "and flies on when the game comes back";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, Backgrounded, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Window" : "Headless");
});

}  // namespace
}  // namespace game
