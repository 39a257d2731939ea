#pragma once
// The preview dots' own work while the player aims: find where the previewed path first
// meets the ground (one line cast per segment, stopping at the first hit), colour the dots
// from there on, ask the camera to climb for a high arc, and at each launch leave a copy of
// the dots that shows the last shot's path.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PointInfo;

class TrajectoryDotController : public engine::Component {
public:
    /// Dots above this height ask the camera to climb.
    static constexpr float CAMERA_CLIMB_HEIGHT = 3.6f;

    void Awake() override;
    void OnEnable() override;
    /// After every Update, so the colours match the dots the aim placed in this same frame.
    void LateUpdate() override { FindCollisonPoint(); }

    /// Copies the dots that are showing, where they are, into the last-shot path.
    void SetPreTrajectory();
    /// The contact search; recolours the dots when done.
    void FindCollisonPoint();
    void SetColorAllPoint();
    int LowestHiddenPointIndex() const { return lowestHiddenPointIndex; }
    /// Numbers the dots in list order (done when created; again if the list was authored later).
    void BuildPointInfos();

    // Authored.
    std::vector<engine::Ref<engine::GameObject>> dotObjects;
    uint32_t terrainLayer = 0;
    engine::Ref<engine::GameObject> preTrajectoryObj;
    std::vector<engine::Ref<engine::GameObject>> preDotObs;

private:
    std::vector<PointInfo*> pointInfos;
    int lowestHiddenPointIndex = 1;
    engine::Transform* ball = nullptr;
    engine::LifeToken ballLife;
};

}  // namespace game
