#pragma once
// Aim and shoot, on the ball itself. At a press an invisible anchor is fixed 2.5 units left
// of and 10.5 units below the press point; while the pointer is held, the aim vector
// (pointer minus anchor, scaled per axis) is the launch impulse, and the preview dots are
// placed on its ballistic path. A release launches through the timed WaitingForShoot, or,
// over a lit aim-cancel zone, gives the aim up. While the ball moves no preview shows.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Ball;
class TrajectoryDotController;

class TrajectoryController : public engine::Component {
public:
    void Start() override;
    void Update() override;

    /// True while the pointer is inside an aim-cancel zone: releasing there abandons the aim.
    bool TriggerCancel() const { return triggerCancel; }
    void SetTriggerCancel(bool value) { triggerCancel = value; }

    /// A press that begins over the interface (touch or mouse) neither aims nor launches.
    void ValidateInput();
    /// The launch: swing, wait, sound and puff, physics on, impulse, trail.
    engine::Routine WaitingForShoot(engine::Vec2 tmpShotForce);

    engine::Vec2 ShotForce() const { return shotForce; }
    bool IsWaitingForShoot() const { return waitingForShoot; }
    bool ValidInput() const { return validInput; }
    /// The ball's mass when dynamic, read when the ball was set up (a kinematic body reports 0).
    float CachedMass() const { return dynamicMass; }

    // Authored on the ball item.
    int numberOfDots = 30;
    float dotSeparation = 1;
    float dotShift = 1;
    float shootingPowerX = 1;
    float shootingPowerY = 1;
    float initialDotSize = 1;
    bool grabWhileMoving = false;
    bool changeSpriteAfterStart = false;
    /// The dot look (its radius) given to every dot; empty keeps the dots' own.
    std::optional<float> dotSprite;

private:
    void SetUp();
    void Aim();
    void Release();
    engine::Vec3 PointerWorld() const;

    bool setUp = false;
    engine::Ref<engine::GameObject> trajectoryDots;
    engine::GameObject* ball = nullptr;
    engine::Ref<engine::Rigidbody2D> ballRB;
    engine::Ref<Ball> currentBall;
    engine::Ref<TrajectoryDotController> trajectoryDotController;
    std::vector<engine::GameObject*> dots;
    float dynamicMass = 1;

    engine::Vec3 ballPos, trajectoryStartPos, fingerPos, ballFingerDiff;
    engine::Vec2 shotForce;
    float x1 = 0, y1 = 0;
    bool ballIsClicked = false;
    bool waitingForShoot = false;
    engine::Vec3 beforePos, afterPos, startScreenPos;
    bool triggerCancel = false;
    bool validInput = true;
};

}  // namespace game
