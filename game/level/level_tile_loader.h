#pragma once
// Builds the course of the level numbered `levelNumber` and finds its markers.
// For now it builds an empty course: no terrain, no objects, no markers, no wind.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/e.h"
#include "game/level/finish_point.h"
#include "game/level/start_point.h"

namespace game {

class LevelTileLoader : public engine::Component {
public:
    static LevelTileLoader* Instance();

    void Awake() override;

    /// Builds the level. True when the course is complete and a turn may open.
    bool LoadLevelTile();

    /// The tee marker; none when the course has no tee.
    StartPoint* CurrentStartPoint() const { return currentStartPoint.Get(); }
    void SetCurrentStartPoint(StartPoint* p) { currentStartPoint = p; }
    FinishPoint* CurrentFinishPoint() const { return currentFinishPoint.Get(); }
    void SetCurrentFinishPoint(FinishPoint* p) { currentFinishPoint = p; }
    float LeftCameraBound() const { return leftCameraBound; }
    void SetLeftCameraBound(float x) { leftCameraBound = x; }
    float RightCameraBound() const { return rightCameraBound; }
    void SetRightCameraBound(float x) { rightCameraBound = x; }
    E::WindDirectionType CurrentWindDirection() const { return currentWindDirection; }
    E::WindPower CurrentWindPower() const { return currentWindPower; }

    /// Data number of the level to build; authored, then set by the turn controller.
    int32_t levelNumber = 0;
    /// True when the built level has wind.
    bool windLevel = false;

private:
    engine::Ref<StartPoint> currentStartPoint;
    engine::Ref<FinishPoint> currentFinishPoint;
    float leftCameraBound = 0;
    float rightCameraBound = 0;
    E::WindDirectionType currentWindDirection = E::WindDirectionType::Right;
    E::WindPower currentWindPower = E::WindPower::Weak;
};

}  // namespace game
