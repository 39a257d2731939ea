#pragma once
// Builds the course of the level numbered `levelNumber` from its level template and level
// data file, then finds its markers: the tee, the hole, the camera limits; and puts up the
// wind sign over the hole when the level has wind. A level that breaks what the loader
// needs is refused with one error line and leaves no course behind.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/e.h"
#include "engine/resources/result.h"
#include "game/level/dynamic_object_data.h"
#include "game/level/finish_point.h"
#include "game/level/golf_level_terrain_data.h"
#include "game/level/start_point.h"
#include "game/level/wind_icon.h"

namespace engine {
class Resources;
}

namespace game {

class LevelTileLoader : public engine::Component {
public:
    /// Where the sign stands relative to the hole marker.
    static constexpr float WIND_SIGN_OFFSET_X = -0.15f;
    static constexpr float WIND_SIGN_OFFSET_Y = 1.5f;

    static LevelTileLoader* Instance();

    void Awake() override;

    /// Builds the level. True when the course is complete (tee and hole found) and a turn
    /// may open; false with LastError() set otherwise.
    bool LoadLevelTile();
    /// Why the last LoadLevelTile failed; empty after a success.
    const std::string& LastError() const { return lastError; }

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
    GolfLevelTerrainData* CurrentGoldLevel() const { return currentGoldLevel.Get(); }

    /// Data number of the level to build; authored, then set by the turn controller.
    int32_t levelNumber = 0;
    /// The wind sign, authored hidden, and its icons (one per unit of power, at least
    /// three), authored hidden and not mirrored.
    engine::Ref<engine::GameObject> windUI;
    std::vector<engine::Ref<WindIcon>> windIcons;
    /// True when the built level has wind.
    bool windLevel = false;

private:
    bool Fail(std::string message);
    /// The level's records, once its template, data file and every template they place have
    /// been read and their sum is within the level's budget.
    engine::Result<DynamicObjectDatas> ReadLevel(engine::Resources& resources);
    bool PlaceObjects(engine::Resources& resources, engine::GameObject& dynamicObjectsRoot, const DynamicObjectDatas& datas);
    void FindMarkers(engine::GameObject& dynamicObjectsRoot);
    void ShowWindSign(FinishPoint& hole);

    engine::Ref<GolfLevelTerrainData> currentGoldLevel;
    engine::Ref<StartPoint> currentStartPoint;
    engine::Ref<FinishPoint> currentFinishPoint;
    float leftCameraBound = 0;
    float rightCameraBound = 0;
    E::WindDirectionType currentWindDirection = E::WindDirectionType::Right;
    E::WindPower currentWindPower = E::WindPower::Weak;
    std::string lastError;
};

}  // namespace game
