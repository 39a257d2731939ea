#include "game/ball/ball.h"

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/audio/sound_manager.h"
#include "game/ball/ball_rules.h"
#include "game/ball/ball_trail.h"
#include "game/ball/fail_check_machine.h"
#include "game/camera/player_camera_controller.h"
#include "game/core/game_constants.h"
#include "game/core/game_controller.h"
#include "game/ingame_ui/fx_coin_set.h"
#include "game/ingame_ui/particle_manager.h"
#include "game/level/camera_limits.h"
#include "game/level/level_tile_loader.h"

namespace game {

namespace {

// Effects burst upward: their emission axis turned to face the sky.
constexpr engine::Vec3 SPLASH_ROTATION{-90, 0, 0};
constexpr float BOUNCE_VOLUME = 0.75f;
constexpr float WATER_VOLUME = 0.75f;

}  // namespace

void Ball::Awake() {
    const engine::LayerTable& layers = GetEngine().Layers();
    terrainLayer = layers.NameToLayer(GameConstants::TERRAIN_LAYER);
    holeLayer = layers.NameToLayer(GameConstants::HOLE_LAYER);
    waterLayer = layers.NameToLayer(GameConstants::WATER_LAYER);
    windLayer = layers.NameToLayer(GameConstants::WIND_LAYER);
    ballTransform = &GetTransform();
    // Resting on the tee from the first step on, before Start.
    DisableBallPhysics();
}

void Ball::Start() {
    if (engine::Rigidbody2D* body = ballRigidbody.Get()) {
        body->SetLinearDrag(drag);
        body->SetGravityScale(gravityScale);
    }
    // Stored directly: the camera is not told at creation.
    currentBallState = E::BallState::Idle;
    isPerfect = true;
    TraceState();
    if (auto* controller = GameController::Instance()) {
        // The ball takes no action on these; it only listens.
        controller->OnGameOver.Add([] {});
        controller->OnBallDead.Add([] {});
        controller->OnBallWin.Add([](bool) {});
    }
    DisableBallPhysics();
}

void Ball::TraceState() { GetEngine().GetTrace().Write("ball", {{"value", Name(currentBallState)}}); }

// A null object or a negative layer matches nothing. The layer fields start at -1, so before Awake
// has looked them up no contact counts as hole, water or wind.
bool Ball::OnLayer(const engine::GameObject* object, int layer) const {
    return object && layer >= 0 && object->Layer() == layer;
}

// The state is stored and traced before the camera is looked up, so both happen in a run without a
// camera. SetCurrentBallState skips the trace and the camera.
void Ball::ChangeBallState(E::BallState s) {
    currentBallState = s;
    TraceState();
    auto* camera = PlayerCameraController::Instance();
    if (!camera) return;
    switch (s) {
        case E::BallState::Idle:
            camera->ActiveZoomAndPanCamera(true);
            camera->StartFollowBall(false);
            break;
        case E::BallState::Preparing:
        case E::BallState::Dead:
        case E::BallState::Win:
            camera->ActiveZoomAndPanCamera(false);
            camera->StartFollowBall(false);
            break;
        case E::BallState::Flying:
            camera->ActiveZoomAndPanCamera(false);
            camera->StartFollowBall(true);
            break;
        default:
            break;  // stored, nothing else
    }
}

// Raising the shot number makes an older water loss stale. If a loss was scheduled under shot 4,
// the launch makes the number 5 and the delayed call returns without acting.
void Ball::EnableBallPhysics() {
    ++shotNumber;
    if (engine::Rigidbody2D* body = ballRigidbody.Get()) body->SetIsKinematic(false);
}

void Ball::DisableBallPhysics() {
    engine::Rigidbody2D* body = ballRigidbody.Get();
    if (!body) return;
    body->SetIsKinematic(true);
    // Both velocities are cleared so that the next switch to a dynamic body starts from rest and
    // the launch impulse alone sets the speed.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
}

void Ball::ResetSplatterCount() {
    basicSplatterCount = 0;
    waterSplatterCount = 0;
}

void Ball::ResetBallVariables() {
    // Must run before the state becomes Idle, because it spares isPerfect only while the state is
    // still Win. It also has to settle the flag itself, since stopping the routines on the next
    // line means CoPerfectCheck never gets to clear it.
    EndPerfectCheck();
    StopAllCoroutines();
    ++shotNumber;
    auto* loader = LevelTileLoader::Instance();
    if (StartPoint* tee = loader ? loader->CurrentStartPoint() : nullptr)
        GetTransform().SetPosition(tee->GetTransform().Position());
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    ChangeBallState(E::BallState::Idle);
    if (engine::Collider2D* collider = ballCollider.Get()) collider->SetEnabled(true);
    if (engine::Rigidbody2D* body = ballRigidbody.Get()) {
        // Gravity and drag are written again because EnterWater and FrezzeBall replace them on the
        // body; the fields keep the authored values.
        body->SetGravityScale(gravityScale);
        body->SetVelocity({0, 0});
        body->SetLinearDrag(drag);
    }
    // The new shot number makes a pending water callback return before it clears this flag. Left
    // set, it would make BallFail ignore the losses of later shots.
    isDelayingFail = false;
    Object()->SetActive(true);
    DisableBallPhysics();
}

// Callers set Win or Dead first: hiding the object leads to OnDisable, where EndPerfectCheck reads
// the state to decide whether isPerfect survives.
void Ball::FrezzeBall() {
    if (engine::Collider2D* collider = ballCollider.Get()) collider->SetEnabled(false);
    if (engine::Rigidbody2D* body = ballRigidbody.Get()) {
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
    }
    Object()->SetActive(false);
}

void Ball::BallFail() {
    if (isDelayingFail) return;
    // A shot that has already ended (holed, or lost another way) has no second outcome.
    if (currentBallState != E::BallState::Flying) return;
    // Leaving Flying before the listeners run means that a listener calling BallFail again is
    // turned away by the check above.
    ChangeBallState(E::BallState::Dead);
    FrezzeBall();
    if (auto* controller = GameController::Instance()) controller->OnBallDead.Invoke();
}

// Started by the first touch in flight that is not the hole. With a touch at 2.0 s, a hole-in at
// 2.4 s is still perfect and one at 2.6 s is not. A ball that drops in without touching anything
// else never starts the wait and keeps the initial true.
engine::Routine Ball::CoPerfectCheck() {
    co_await engine::WaitForSeconds{PERFECT_WINDOW};
    isPerfect = false;
}

void Ball::EndPerfectCheck() {
    // A ball taken out of play inside the window can no longer win within it, and the check
    // runs once per level: any later win comes more than the window after that first touch.
    // A holed ball keeps what it won.
    if (isPerfectChecking && currentBallState != E::BallState::Win) isPerfect = false;
}

void Ball::OnDisable() {
    // Hiding the ball ends its routines, the perfect check among them.
    EndPerfectCheck();
}

void Ball::FixedUpdate() {
    engine::Rigidbody2D* body = ballRigidbody.Get();
    if (!body || body->IsKinematic()) return;
    speedBeforeStep = body->Velocity().Length();
    stepped = true;
}

void Ball::StopWhenSlow() {
    engine::Rigidbody2D* body = ballRigidbody.Get();
    if (!body || body->IsKinematic()) {
        stepped = spedUpByStep = false;
        return;
    }
    const engine::Vec2 v = body->Velocity();
    // A frame without a step keeps what the last step did.
    if (stepped) spedUpByStep = v.Length() > speedBeforeStep + STARTING_PULL * GetEngine().Time().fixedDeltaTime;
    stepped = false;
    // A ball coming to a halt is stopped dead, spin and all (a spinning ball left on the
    // ground drives itself on, a few pixels a frame). One that the last step sped up (off a
    // standstill on a slope, at the top of its climb, in the wind) is left to the physics:
    // stopped every frame, it could never get going again.
    if (!IsSlowEnoughToStop(v) || spedUpByStep) return;
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
}

void Ball::Update() {
    // Done by the ball itself, so every course it rolls on (the play scene, the tools' bare
    // course) stops it alike.
    StopWhenSlow();
    if (currentBallState != E::BallState::Flying) return;
    // The camera publishes the play area; without one, the level's limits widened to ±20.
    float left, right, bottom;
    if (auto* camera = PlayerCameraController::Instance()) {
        left = camera->leftCameraBound;
        right = camera->rightCameraBound;
        bottom = camera->bottomCameraBound;
    } else {
        auto* loader = LevelTileLoader::Instance();
        PlayAreaLimits area =
            PlayAreaFromLevel(loader ? loader->LeftCameraBound() : 0, loader ? loader->RightCameraBound() : 0);
        left = area.leftCameraBound;
        right = area.rightCameraBound;
        bottom = DEFAULT_BOTTOM_CAMERA_BOUND;
    }
    if (IsOutOfPlayArea(GetTransform().Position(), left, right, bottom)) BallFail();
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Hole contacts are handled first and return, so they neither open the perfect window nor
    // count as a bounce.
    if (OnLayer(collision.gameObject, holeLayer)) {
        if (currentBallState == E::BallState::Flying) EnterHole(*collision.gameObject);
        return;
    }
    if (!isPerfectChecking && currentBallState == E::BallState::Flying) {
        isPerfectChecking = true;
        StartCoroutine(CoPerfectCheck());
    }
    engine::Rigidbody2D* body = ballRigidbody.Get();
    // The speed test is signed: a body velocity of (1, 4) makes the effect, (-5, 2) does not. The
    // counter rises only for hits that pass the whole test, so slow touches do not use up the
    // allowance.
    if (basicSplatterCount < MAX_SPLATTERS && currentBallState == E::BallState::Flying &&
        OnLayer(collision.gameObject, terrainLayer) && body && IsFastTerrainHit(body->Velocity())) {
        ++basicSplatterCount;
        if (auto* sound = SoundManager::Instance()) sound->PlaySfxSound(E::SfxType::BallBounce, BOUNCE_VOLUME);
        if (auto* particles = ParticleManager::Instance())
            particles->PlayParticle(E::ParticleType::BallColliderHill, GetTransform().Position(), SPLASH_ROTATION);
    }
}

void Ball::EnterHole(engine::GameObject& hole) {
    const bool perfect = isPerfect;
    if (perfect) spdlog::info("isPerfect Shoot");
    // Win has to be set before the ball is hidden, or OnDisable would clear isPerfect while the
    // window is open.
    ChangeBallState(E::BallState::Win);
    FrezzeBall();
    if (FailCheckMachine* check = failCheckMachine.Get()) check->MachineStop();
    // Read before the listeners run, so the coin effect does not depend on what they do to the
    // hole.
    const engine::Vec3 holePosition = hole.GetTransform().Position();
    auto* controller = GameController::Instance();
    if (!controller) return;
    controller->OnBallWin.Invoke(perfect);  // the win is judged inside this call
    if (FXCoinSet* coins = controller->fXCoinSet.Get()) coins->Object()->SetActive(true);
    // Volume 0 selects the channel's own volume, not silence.
    if (auto* sound = SoundManager::Instance()) sound->PlaySfxSound(E::SfxType::BallHole, 0);
    if (FXCoinSet* coins = controller->fXCoinSet.Get()) coins->StartEffect(holePosition, perfect ? 3 : 1);
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
    if (currentBallState != E::BallState::Flying || !OnLayer(other.Object(), waterLayer)) return;
    EnterWater();
}

// The state stays Flying while the ball sinks, so braking continues and the hole can still win
// during the delay. In that case the delayed BallFail finds the state at Win and does nothing.
void Ball::EnterWater() {
    if (waterSplatterCount < MAX_SPLATTERS) {
        ++waterSplatterCount;
        if (auto* sound = SoundManager::Instance()) sound->PlaySfxSound(E::SfxType::WaterDrop, WATER_VOLUME);
        if (auto* particles = ParticleManager::Instance())
            particles->PlayParticle(E::ParticleType::BallColliderWater, GetTransform().Position(), SPLASH_ROTATION);
    }
    if (BallTrail* trail = ballTrail.Get()) trail->StopEffect();
    if (FailCheckMachine* check = failCheckMachine.Get()) check->MachineStop();
    if (engine::Rigidbody2D* body = ballRigidbody.Get()) {
        body->SetLinearDrag(WATER_DRAG);
        body->SetGravityScale(WATER_GRAVITY_SCALE);  // sinks slowly
    }
    // One loss per shot: a second pond (or the same one re-entered) finds it scheduled.
    if (isDelayingFail) return;
    isDelayingFail = true;
    // Captured by value, so the callback compares the shot that entered the water with the one
    // current when the delay ends.
    const uint64_t shot = shotNumber;
    engine::Ref<Ball> self = this;
    GetEngine().Tweens().DelayedCall(*Object(), WATER_FAIL_DELAY, [self, shot] {
        Ball* b = self.Get();
        if (!b || b->shotNumber != shot) return;  // the turn has moved on
        // Cleared before the call because BallFail returns at once while the flag is set.
        b->isDelayingFail = false;
        b->BallFail();
    });
}

void Ball::OnTriggerStay2D(engine::Collider2D& other) {
    if (currentBallState != E::BallState::Flying) return;
    engine::Rigidbody2D* body = ballRigidbody.Get();
    if (!body) return;
    if (OnLayer(other.Object(), waterLayer)) {
        // Applied again on each stay callback, so the speed decays step by step. From (2, -6) the
        // ratio is 3 and d is 1.65, which gives about (1.82, -3.64).
        body->SetVelocity(WaterBrake(body->Velocity()));
    } else if (OnLayer(other.Object(), windLayer)) {
        auto* loader = LevelTileLoader::Instance();
        if (!loader) return;
        const float dt = GetEngine().Time().fixedDeltaTime;
        // The push is already scaled by the step length: a wind force of 50 with a step of 0.02 s
        // gives a push of 1 along x.
        engine::Vec2 push = WindPush(loader->CurrentWindDirection(), loader->CurrentWindPower(), dt);
        if (push.x != 0 || push.y != 0) body->AddForce(push);
    }
}

}  // namespace game
