/*
 * Builds a whole headless session, ticks it until play is open, fires one shot and hands back what
 * happened. ReplayShot drives the engine itself in fixed steps, so game time does not depend on
 * the wall clock. FlyShot runs the flight, and the trace, captured from before the start, is
 * copied out after the last tick or when play fails to open.
 */
#include "game/scenes/shot_replay.h"

#include "engine/core/engine.h"
#include "game/ball/ball.h"
#include "game/ball/shot_flight.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/tutorial_manager.h"
#include "game/scenes/app_options.h"
#include "game/scenes/session.h"

namespace game {

namespace {

constexpr float FRAME = SHOT_FRAME;
// The introduction takes 2.3 s; a wind level's first visit waits for its hint to go.
constexpr float MAX_OPENING_SECONDS = 8.0f;

}  // namespace

ShotReplay ReplayShot(const std::string& assetsDir, const std::string& dataDir, int chapter, int level,
                      engine::Vec2 impulse, float maxFlightSeconds, float afterSeconds,
                      const std::function<void(int frame, const Ball& ball)>& eachFrame) {
    ShotReplay out;
    AppOptions options;
    options.headless = true;
    options.scene = "MainGame";
    options.chapter = chapter;
    options.level = level;
    options.assetsDir = assetsDir;
    options.dataDir = dataDir;
    options.adsMode = "never";
    Session session(options);
    engine::Engine& engine = session.GetEngine();
    engine.GetTrace().Capture(true);
    if (!session.Start(out.error)) return out;

    engine.Tick(0);
    float t = 0;
    GameController* controller = nullptr;
    for (; t < MAX_OPENING_SECONDS; t += FRAME) {
        engine.Tick(FRAME);
        controller = GameController::Instance();
        if (controller && controller->State() == E::GameStates::Playing) break;
        auto* tutorials = TutorialManager::Instance();
        // An open wind hint is dismissed once t passes 3 s, which leaves nearly 5 of the 8 seconds
        // for play to open.
        if (tutorials && tutorials->isTutorialWindActive && t > 3.0f) tutorials->DeactiveTutorialWind();
    }
    Ball* ball = controller ? controller->CurrentBall() : nullptr;
    // The loop also ends by running out of time, so the state is tested again; a missing ball
    // counts as a failed opening too.
    if (!controller || controller->State() != E::GameStates::Playing || !ball) {
        out.error = "play did not open";
        out.trace = engine.GetTrace().Lines();
        return out;
    }
    out.started = true;

    const ShotFlight flight = FlyShot(engine, *ball, impulse, maxFlightSeconds, eachFrame);
    out.flightFrames = flight.frames;
    out.flightSeconds = flight.Seconds();
    out.outcome = flight.outcome;
    for (float after = 0; after < afterSeconds; after += FRAME) engine.Tick(FRAME);
    out.trace = engine.GetTrace().Lines();
    return out;
}

}  // namespace game
