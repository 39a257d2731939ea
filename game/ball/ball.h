#pragma once
// The level's one ball: its state, and the two ways a shot ends. For now it has no body:
// the physics, contacts, water, wind and bounds that decide those endings come later and
// end in EnterHole or BallFail.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace game {

class TrajectoryController;

class Ball : public engine::Component {
public:
    void Start() override;

    /// Stores the state and tells the camera whether to follow.
    void ChangeBallState(E::BallState s);
    /// Back at the tee, resting, shown.
    void ResetBallVariables();
    /// The ball is lost; ignored during the delay between entering water and the loss.
    void BallFail();
    /// The ball dropped into the hole at `holePosition`.
    void EnterHole(engine::Vec3 holePosition);
    /// Stops and hides the ball; hiding ends its routines.
    void FrezzeBall();

    E::BallState CurrentBallState() const { return currentBallState; }
    void SetCurrentBallState(E::BallState s) { currentBallState = s; }
    bool IsPerfectChecking() const { return isPerfectChecking; }
    void SetIsPerfectChecking(bool v) { isPerfectChecking = v; }
    bool IsPerfect() const { return isPerfect; }
    void SetIsPerfect(bool v) { isPerfect = v; }

    engine::Ref<TrajectoryController> trajectoryController;  // authored with the ball item

private:
    void TraceState();

    E::BallState currentBallState = E::BallState::Idle;
    bool isPerfectChecking = false;
    bool isPerfect = true;
    bool isDelayingFail = false;
};

}  // namespace game
