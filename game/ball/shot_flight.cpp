#include "game/ball/shot_flight.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/ball/ball.h"
#include "game/ball/ball_item.h"

namespace game {

namespace {

// Frames and steps share a cycle of six frames (five steps); one of them ends exactly on a
// step. Waiting for it costs at most six frames.
constexpr int MAX_ALIGNING_FRAMES = 12;
constexpr double ALIGNED_LAG = 1e-4;

}  // namespace

ShotFlight FlyShot(engine::Engine& engine, Ball& ball, engine::Vec2 impulse, float maxSeconds,
                   const std::function<void(int frame, const Ball& ball)>& eachFrame) {
    engine::Ref<Ball> held = &ball;
    for (int i = 0; i < MAX_ALIGNING_FRAMES && engine.FixedStepLag() > ALIGNED_LAG; ++i) engine.Tick(SHOT_FRAME);
    ShotFlight out;
    Ball* b = held.Get();
    if (!b) return out;
    b->ChangeBallState(E::BallState::Flying);
    LaunchBall(*b, impulse);
    const int maxFrames = static_cast<int>(maxSeconds / SHOT_FRAME + 0.5f);
    engine::Vec3 last = b->GetTransform().Position();
    while (out.frames < maxFrames) {
        engine.Tick(SHOT_FRAME);
        ++out.frames;
        b = held.Get();
        if (b) {
            const engine::Vec3 at = b->GetTransform().Position();
            if (engine::Vec3::Distance(at, last) > MOVING_SPEED * SHOT_FRAME) out.lastMovingFrame = out.frames;
            last = at;
        }
        if (b && eachFrame) eachFrame(out.frames, *b);
        if (!b || b->CurrentBallState() != E::BallState::Flying) break;
    }
    if ((b = held.Get())) out.outcome = b->CurrentBallState();
    return out;
}

}  // namespace game
