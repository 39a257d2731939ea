#pragma once
// Declares a flying ball lost once it has clearly stopped making progress: sampled every
// 0.5 s, it moved away from the hole four times in a row while low, crept away almost at
// rest three times in a row, or stayed within 0.1 of one spot three times in a row.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Ball;

class FailCheckMachine : public engine::Component {
public:
    static constexpr float LOW_HEIGHT = 10.0f;      // distance warnings only below this
    static constexpr float REST_SPEED = 0.1f;       // per axis, for the creep test
    static constexpr float REST_DISTANCE = 0.1f;    // movement that counts as standing still

    void MachineStart();
    void MachineStop();

    bool IsChecking() const { return isChecking; }
    int DistanceWarning() const { return distanceWarning; }
    int DistanceVelocityWarning() const { return distanceVelocityWarning; }
    int BallDistanceWarning() const { return ballDistanceWarning; }

    engine::Ref<Ball> ball;
    engine::Ref<engine::GameObject> ballTr;
    engine::Ref<engine::Rigidbody2D> ballRigid;
    /// Diagnostic switch; nothing in the game turns it on.
    bool isLog = false;

private:
    engine::Routine CoMachineCheck(float delay, uint64_t chain);
    /// One check's tests and judgement; true when the ball is to be lost.
    bool CheckOnce();
    bool FailJudge();
    void ResetSaveValue();
    void Logger(const std::string& log) const;
    engine::Vec3 BallPosition() const;

    bool isChecking = false;
    engine::Vec3 holePos;
    const float defaultDelay = 0.5f;
    const int distanceCut = 4;
    const int distanceVelocityCut = 3;
    const int ballDistanceCut = 3;
    float distance = 0;
    int distanceWarning = 0;
    int distanceVelocityWarning = 0;
    engine::Vec3 preBallPos;
    int ballDistanceWarning = 0;
    // Each start begins a new chain; a step of an older chain that wakes after a restart
    // ends, so two chains never count the same shot twice.
    uint64_t chainId = 0;
};

}  // namespace game
