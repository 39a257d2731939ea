#pragma once
// The play scene's aiming, golfer and camera objects, with their authored values.
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

/// The ball item's aim: impulse per world unit of aim vector, per axis.
inline constexpr float SHOOTING_POWER_X = 0.32f;
inline constexpr float SHOOTING_POWER_Y = 0.14f;
/// The two aim-cancel zones: squares of this side, this far in from the screen's bottom
/// corners (canvas units).
inline constexpr float CANCEL_ZONE_SIZE = 240;
inline constexpr float CANCEL_ZONE_MARGIN = 24;

class PlayerCharacter;
class TrajectoryController;
class UIPauseTrajectory;

struct AimObjects {
    engine::GameObject* camera = nullptr;
    engine::GameObject* dots = nullptr;  // the dots root
    PlayerCharacter* golfer = nullptr;
};

/// The camera with its rig, the golfer, the preview dots and the last shot's path.
AimObjects BuildAimObjects(engine::Scene& scene);
/// The aim-cancel zones, drawn under the HUD, bound to the HUD's aim-cancel component.
void BuildCancelZones(engine::Scene& scene);
/// The authored aim settings of the ball item.
void AuthorBallAim(TrajectoryController& aim);
/// The shot force of a drag that ends `drag` world units from where it was pressed (the
/// camera still), with the authored shooting power.
engine::Vec2 DragShotForce(engine::Vec2 drag);

}  // namespace game
