#pragma once
// The level's one golf ball: its body, its state, and how a shot ends. It drops into the
// hole (a win, perfect or not) or is lost: in water, off the playfield, or by the fail
// check when it stops short. On the way water brakes it, wind zones push it and fast
// terrain hits make bounce effects.
//
// A shot has exactly one outcome: the hole and every loss act only on a ball still in
// flight, a water entry schedules at most one loss per shot, and a loss scheduled for an
// earlier shot never touches a later one.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BallTrail;
class FailCheckMachine;
class TrajectoryController;

/// Without a play camera (tools, tests), a flying ball is lost below this height.
constexpr float DEFAULT_BOTTOM_CAMERA_BOUND = -12.0f;

class Ball : public engine::Component {
public:
    /// Drag and gravity scale of a ball sinking in water.
    static constexpr float WATER_DRAG = 3.0f;
    static constexpr float WATER_GRAVITY_SCALE = 0.3f;
    /// Seconds from entering water to the loss.
    static constexpr float WATER_FAIL_DELAY = 0.5f;
    /// Seconds after the first touch within which a win still counts as perfect.
    static constexpr float PERFECT_WINDOW = 0.5f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnDisable() override;

    /// Stores the state and tells the camera whether to follow.
    void ChangeBallState(E::BallState s);
    /// Dynamic body (at the launch).
    void EnableBallPhysics();
    /// Kinematic body at rest.
    void DisableBallPhysics();
    void ResetSplatterCount();
    /// Back at the tee, resting, shown.
    void ResetBallVariables();
    /// The ball is lost; ignored during the delay between entering water and the loss, and
    /// for a ball that is not in flight.
    void BallFail();
    /// Stops and hides the ball; hiding ends its routines.
    void FrezzeBall();

    E::BallState CurrentBallState() const { return currentBallState; }
    void SetCurrentBallState(E::BallState s) { currentBallState = s; }
    bool IsPerfectChecking() const { return isPerfectChecking; }
    void SetIsPerfectChecking(bool v) { isPerfectChecking = v; }
    bool IsPerfect() const { return isPerfect; }
    void SetIsPerfect(bool v) { isPerfect = v; }
    bool IsDelayingFail() const { return isDelayingFail; }
    int32_t BasicSplatterCount() const { return basicSplatterCount; }
    int32_t WaterSplatterCount() const { return waterSplatterCount; }

    // Authored with the ball item.
    engine::Ref<engine::Rigidbody2D> ballRigidbody;
    engine::Ref<engine::Collider2D> ballCollider;
    float gravityScale = 1.0f;
    float drag = 0.0f;
    engine::Ref<BallTrail> ballTrail;
    engine::Ref<FailCheckMachine> failCheckMachine;
    engine::Ref<TrajectoryController> trajectoryController;

private:
    engine::Routine CoPerfectCheck();
    void EndPerfectCheck();
    void EnterHole(engine::GameObject& hole);
    void EnterWater();
    void StopWhenSlow();
    bool OnLayer(const engine::GameObject* object, int layer) const;
    void TraceState();

    engine::Transform* ballTransform = nullptr;
    E::BallState currentBallState = E::BallState::Idle;
    bool isPerfectChecking = false;
    bool isPerfect = true;
    bool isDelayingFail = false;
    int32_t basicSplatterCount = 0;
    int32_t waterSplatterCount = 0;
    // Counts shots, so a delayed water loss knows whether its shot is still the current one.
    uint64_t shotNumber = 0;
    int terrainLayer = -1, holeLayer = -1, waterLayer = -1, windLayer = -1;
    // What the last physics step did to the ball's speed, for stopping a slow ball. A pull
    // weaker than this (units/s², on a slope barely steeper than the ball rests on) does not
    // start a stopped ball again: it would creep a hair's breadth a second.
    static constexpr float STARTING_PULL = 0.3f;
    float speedBeforeStep = 0;
    bool stepped = false;
    bool spedUpByStep = false;
};

}  // namespace game
