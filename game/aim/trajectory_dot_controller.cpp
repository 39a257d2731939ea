/*
 * Finds, after each Update, where the preview path first meets the ground and colours the dots to
 * match. FindCollisonPoint casts from the ball to dot 0 and then from dot to dot, stores the
 * result in lowestHiddenPointIndex and ends in SetColorAllPoint, which compares every dot's own
 * index with it. This relies on pointInfos staying parallel to dotObjects.
 */
#include "game/aim/trajectory_dot_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/aim/point_info.h"
#include "game/ball/ball.h"
#include "game/camera/player_camera_controller.h"
#include "game/core/game_controller.h"

namespace game {

void TrajectoryDotController::Awake() { BuildPointInfos(); }

void TrajectoryDotController::BuildPointInfos() {
    pointInfos.assign(dotObjects.size(), nullptr);
    for (size_t i = 0; i < dotObjects.size(); ++i) {
        engine::GameObject* dot = dotObjects[i].Get();
        PointInfo* info = dot ? dot->GetComponent<PointInfo>() : nullptr;
        if (info) info->SetPointIndex(static_cast<int>(i));
        // A missing dot, or one without a PointInfo, leaves a null here to keep the two lists
        // aligned; users of the list must check for it.
        pointInfos[i] = info;
    }
    // A value above every index stands for no contact: with 30 dots it is 31, and dots 0 to 29 all
    // keep the active colour.
    lowestHiddenPointIndex = static_cast<int>(dotObjects.size()) + 1;
}

void TrajectoryDotController::OnEnable() {
    auto* controller = GameController::Instance();
    Ball* current = controller ? controller->CurrentBall() : nullptr;
    ball = current ? &current->GetTransform() : nullptr;
    // The transform is a raw pointer, so the ball's life token is kept beside it and checked
    // before the pointer is used.
    ballLife = current ? current->Object()->Life() : nullptr;
}

void TrajectoryDotController::FindCollisonPoint() {
    // Only a change in length is noticed. Replacing dots in a list of the same length needs a
    // direct call to BuildPointInfos.
    if (pointInfos.size() != dotObjects.size()) BuildPointInfos();
    const int count = static_cast<int>(dotObjects.size());
    int contact = count + 1;
    auto* physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    engine::GameObject* first = count > 0 ? dotObjects[0].Get() : nullptr;
    if (physics && first && ball && ballLife && ballLife->alive) {
        // A hit before the first dot puts the whole preview beyond the contact.
        if (physics->LineCast(ball->Position().XY(), first->GetTransform().Position().XY(), terrainLayer)) {
            contact = 0;
        } else {
            for (int i = 0; i + 1 < count; ++i) {
                engine::GameObject* a = dotObjects[static_cast<size_t>(i)].Get();
                engine::GameObject* b = dotObjects[static_cast<size_t>(i) + 1].Get();
                // A missing dot drops both segments that touch it, and the search goes on with the
                // next pair.
                if (!a || !b) continue;
                if (physics->LineCast(a->GetTransform().Position().XY(), b->GetTransform().Position().XY(), terrainLayer)) {
                    PointInfo* info = pointInfos[static_cast<size_t>(i) + 1];
                    // The far end of the hit segment is the first hidden dot: a hit between dots 4
                    // and 5 gives 5.
                    contact = info ? info->PointIndex() : i + 1;
                    break;
                }
            }
        }
    }
    lowestHiddenPointIndex = contact;
    SetColorAllPoint();
}

void TrajectoryDotController::SetColorAllPoint() {
    auto* camera = PlayerCameraController::Instance();
    for (size_t i = 0; i < pointInfos.size(); ++i) {
        PointInfo* info = pointInfos[i];
        if (!info) continue;
        info->SetPointColor(info->PointIndex() >= lowestHiddenPointIndex);
        engine::GameObject* dot = info->Object();
        // Dots that are switched off keep an old position, so only those showing may call for the
        // camera.
        if (camera && dot->ActiveInHierarchy() && dot->GetTransform().Position().y > CAMERA_CLIMB_HEIGHT)
            camera->SetCameraMovement(&dot->GetTransform());
    }
}

void TrajectoryDotController::SetPreTrajectory() {
    // Pairs dots and copies by index and stops at the shorter list.
    for (size_t i = 0; i < dotObjects.size() && i < preDotObs.size(); ++i) {
        engine::GameObject* dot = dotObjects[i].Get();
        engine::GameObject* copy = preDotObs[i].Get();
        if (!dot || !copy) continue;
        copy->GetTransform().SetPosition(dot->GetTransform().Position());
        copy->SetActive(dot->ActiveInHierarchy());
    }
    if (engine::GameObject* root = preTrajectoryObj.Get()) root->SetActive(true);
}

}  // namespace game
