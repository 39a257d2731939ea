/*
 * Decides when a shot has stalled by sampling the ball at intervals and counting consecutive bad
 * samples of three kinds. Starting records the hole and the ball's position, then a routine
 * samples until a count reaches its limit, which fails the ball, or until it is stopped or
 * replaced.
 */
#include "game/ball/fail_check_machine.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/ball/ball.h"
#include "game/level/level_tile_loader.h"

namespace game {

engine::Vec3 FailCheckMachine::BallPosition() const {
    engine::GameObject* o = ballTr.Get();
    return o ? o->GetTransform().Position() : GetTransform().Position();
}

void FailCheckMachine::Logger(const std::string& log) const {
    if (isLog) spdlog::info("{}", log);
}

void FailCheckMachine::MachineStart() {
    Logger("Machine --> Start");
    isChecking = true;
    LevelTileLoader* loader = LevelTileLoader::Instance();
    FinishPoint* hole = loader ? loader->CurrentFinishPoint() : nullptr;
    // Without a hole the launch position stands in, so distance is then measured from there. This
    // must precede ResetSaveValue, which uses it.
    holePos = hole ? hole->GetTransform().Position() : BallPosition();
    ResetSaveValue();
    // The new chain number retires a routine still waiting from an earlier start. Stopping only
    // clears isChecking, which a quick restart sets again, so the flag alone would leave two
    // routines running.
    StartCoroutine(CoMachineCheck(defaultDelay, ++chainId));
}

void FailCheckMachine::MachineStop() {
    Logger("Machine --> Stop");
    isChecking = false;
}

void FailCheckMachine::ResetSaveValue() {
    distance = engine::Vec3::Distance(BallPosition(), holePos);
    distanceWarning = 0;
    distanceVelocityWarning = 0;
    ballDistanceWarning = 0;
    preBallPos = BallPosition();
}

engine::Routine FailCheckMachine::CoMachineCheck(float delay, uint64_t chain) {
    // One step after another; the next waits only after this one's judgement.
    while (isChecking && chain == chainId) {
        co_await engine::WaitForSeconds{delay};
        if (!isChecking || chain != chainId) co_return;
        if (CheckOnce()) {
            // Nothing is touched after this call, because a loss hides the object.
            if (Ball* b = ball.Get()) b->BallFail();
            co_return;
        }
        Logger("Machine --> Checking");
        delay = defaultDelay;
    }
}

bool FailCheckMachine::CheckOnce() {
    const engine::Vec3 pos = BallPosition();
    const float d = engine::Vec3::Distance(pos, holePos);
    // A ball at rest keeps its distance, so it clears this count; the position check below catches
    // it.
    if (distance < d && pos.y < LOW_HEIGHT) {
        ++distanceWarning;
        Logger("Machine --> Warning : Distance");
    } else {
        distanceWarning = 0;
    }
    distance = d;

    engine::Vec2 v = ballRigid ? ballRigid->Velocity() : engine::Vec2{};
    // Needs a distance warning in the same sample, so this count never exceeds distanceWarning.
    if (distanceWarning >= 1 && std::fabs(v.x) < REST_SPEED && std::fabs(v.y) < REST_SPEED) {
        ++distanceVelocityWarning;
        Logger("Machine --> Warning : Distance & Velocity");
    } else {
        distanceVelocityWarning = 0;
    }

    // preBallPos moves only when the ball has gone far enough, so slow drift adds up. Steps of 0.4
    // × REST_DISTANCE in one direction give two warnings, then 1.2 clears the count.
    if (engine::Vec3::Distance(preBallPos, pos) < REST_DISTANCE) {
        ++ballDistanceWarning;
        Logger("Machine --> Warning : Ball Distance");
    } else {
        ballDistanceWarning = 0;
        preBallPos = pos;
    }
    return FailJudge();
}

bool FailCheckMachine::FailJudge() {
    if (distanceWarning >= distanceCut) {
        Logger("Machine --> Fail : Distance");
        return true;
    }
    if (distanceVelocityWarning >= distanceVelocityCut) {
        Logger("Machine --> Fail : Distance & Velocity");
        return true;
    }
    if (ballDistanceWarning >= ballDistanceCut) {
        Logger("Machine --> Fail : Ball Distance");
        return true;
    }
    return false;
}

}  // namespace game
