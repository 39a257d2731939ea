/*
 * Builds the level numbered levelNumber and publishes its tee, hole, wind and camera bounds.
 * LoadLevelTile first has ReadLevel read the data and check the total size, then instantiates the
 * template, places the listed objects and searches them for markers. The order matters: markers
 * exist only after placement, and the wind must be copied from the template before FindMarkers
 * decides about the wind sign. A failure after the template is instantiated destroys the level
 * object again, and lastError tells why.
 */
#include "game/level/level_tile_loader.h"

#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/resources/resources.h"
#include "game/core/game_constants.h"
#include "game/level/dynamic_object_data.h"
#include "game/level/level_dynamic_object.h"
#include "game/level/level_budget.h"
#include "game/level/level_placement.h"

namespace game {

LevelTileLoader* LevelTileLoader::Instance() { return engine::SceneInstance<LevelTileLoader>::Get(); }

void LevelTileLoader::Awake() { engine::SceneInstance<LevelTileLoader>::Register(this); }

// Returns false in all cases, so callers can report and leave in one statement.
bool LevelTileLoader::Fail(std::string message) {
    lastError = "level " + std::to_string(levelNumber) + ": " + std::move(message);
    spdlog::error("{}", lastError);
    return false;
}

bool LevelTileLoader::LoadLevelTile() {
    // Stays empty when the load succeeds.
    lastError.clear();
    auto* resources = GetEngine().GetService<engine::Resources>();
    if (!resources) return Fail("no packaged resources to load it from");

    const std::string number = std::to_string(levelNumber);
    // Everything is read and the level's size is known before a single object exists.
    auto records = ReadLevel(*resources);
    if (!records) return Fail(records.Error());
    // Created at the origin with no rotation, whatever the template's root says (its scale
    // stays), before its colliders take their shapes.
    auto level = resources->Instantiate("Map/Level_" + number, GetEngine(), *Object()->GetScene(), nullptr,
                                        [](engine::GameObject& root) {
                                            root.GetTransform().SetPosition({0, 0, 0});
                                            root.GetTransform().SetLocalEulerAngles({0, 0, 0});
                                            return std::string();
                                        });
    if (!level) return Fail(level.Error());
    engine::GameObject* levelObject = level.Value();
    levelObject->GetTransform().SetPosition({0, 0, 0});
    // A refused level leaves nothing behind: no half-built terrain for a ball to meet.
    auto discard = [&](std::string why) {
        // Switched off before Destroy, so the level is out of play from here on whenever the
        // removal itself takes place.
        levelObject->SetActive(false);
        GetEngine().Destroy(levelObject);
        currentStartPoint = nullptr;
        currentFinishPoint = nullptr;
        return Fail(std::move(why));
    };

    auto* data = levelObject->GetComponent<GolfLevelTerrainData>();
    if (!data) return discard("Map/Level_" + number + " has no GolfLevelTerrainData on its root");
    engine::GameObject* dynamicRoot = data->dynamicObjectsRoot.Get();
    if (!dynamicRoot) return discard("Map/Level_" + number + " has no dynamic objects root");
    currentGoldLevel = data;
    // FindMarkers and ShowWindSign read these two, so they must be set before the markers are
    // searched.
    currentWindDirection = data->windDirectionType;
    currentWindPower = data->windPower;

    // PlaceObjects leaves its message in lastError without the level number. It is moved out and
    // passed through Fail, which stores it again as "level 3: Map/Level_json_3: record 2: ...".
    if (!PlaceObjects(*resources, *dynamicRoot, records.Value())) return discard(std::exchange(lastError, {}));
    FindMarkers(*dynamicRoot);
    // The search skips inactive objects, so a tee that is switched off counts as missing.
    if (!currentStartPoint) return discard("the course has no tee (no active StartPoint marker)");
    if (!currentFinishPoint) return discard("the course has no hole (no active CompletePoint marker)");

    // Written after FindMarkers, which settles windLevel.
    GetEngine().GetTrace().Write("level", {{"number", levelNumber}, {"wind", windLevel}});
    return true;
}

engine::Result<DynamicObjectDatas> LevelTileLoader::ReadLevel(engine::Resources& resources) {
    using R = engine::Result<DynamicObjectDatas>;
    const std::string number = std::to_string(levelNumber);
    // Loaded here for its counts; the objects are made later by Instantiate.
    auto tmpl = resources.LoadTemplate("Map/Level_" + number);
    if (!tmpl) return R::Fail(tmpl.Error());
    const std::string path = "Map/Level_json_" + number;
    auto text = resources.LoadText(path);
    if (!text) return R::Fail(text.Error());
    auto datas = ParseDynamicObjectDatas(text.Value(), path);
    // The message already starts with the path, given to the parser as its source. Template errors
    // further down lack it, so it is added there.
    if (!datas) return datas;
    LevelBudget budget;
    budget.Add(*tmpl.Value(), false);
    // Checked before the loop as well, because a data file with no records would otherwise never
    // have the level template's own size tested.
    if (std::string why = budget.Exceeded(); !why.empty()) return R::Fail(why);
    const auto& records = datas.Value().dynamicObjectDatas;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto item = resources.LoadTemplate(std::string(MAP_ITEMS_FOLDER) + records[i].prefabName);
        if (!item) return R::Fail(path + ": record " + std::to_string(i) + ": " + item.Error());
        budget.Add(*item.Value(), true);
        // Stop at the first record past a limit: the rest need not even be read.
        if (std::string why = budget.Exceeded(); !why.empty()) return R::Fail(why);
    }
    return datas;
}

bool LevelTileLoader::PlaceObjects(engine::Resources& resources, engine::GameObject& dynamicObjectsRoot,
                                   const DynamicObjectDatas& datas) {
    const std::string path = "Map/Level_json_" + std::to_string(levelNumber);
    const auto& records = datas.dynamicObjectDatas;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto placed = PlaceDynamicObject(resources, GetEngine(), dynamicObjectsRoot, records[i]);
        // Objects placed before the failing one stay below the root; LoadLevelTile removes them
        // together with the level.
        if (!placed) {
            lastError = path + ": record " + std::to_string(i) + ": " + placed.Error();
            return false;
        }
    }
    return true;
}

void LevelTileLoader::FindMarkers(engine::GameObject& dynamicObjectsRoot) {
    // Reset here because the loop sets it only when it meets a hole.
    windLevel = false;
    std::vector<LevelDynamicObject*> markers;
    // The list is complete before the loop switches the tee off, so hiding it does not cut the
    // search short.
    dynamicObjectsRoot.GetComponentsInChildren<LevelDynamicObject>(markers);  // active only, parents first
    for (LevelDynamicObject* marker : markers) {
        engine::GameObject* object = marker->Object();
        switch (marker->objectType) {
            case E::DynamicObjectType::StartPoint:
                // The role alone is not enough: without a StartPoint component the marker is
                // passed over. If several qualify, the last one found is kept.
                if (auto* tee = object->GetComponent<StartPoint>()) {
                    currentStartPoint = tee;
                    object->SetActive(false);  // the tee is invisible; its position still serves
                }
                break;
            case E::DynamicObjectType::CompletePoint:
                if (auto* hole = object->GetComponent<FinishPoint>()) {
                    currentFinishPoint = hole;
                    // Decided at the hole because the sign is placed relative to it.
                    windLevel = HasWind(currentWindDirection, currentWindPower);
                    if (windLevel) ShowWindSign(*hole);
                }
                break;
            case E::DynamicObjectType::CameraLeftBound:
                leftCameraBound = object->GetTransform().Position().x;
                break;
            case E::DynamicObjectType::CameraRightBound:
                rightCameraBound = object->GetTransform().Position().x;
                break;
            default:
                break;
        }
    }
}

void LevelTileLoader::ShowWindSign(FinishPoint& hole) {
    engine::GameObject* sign = windUI.Get();
    // A missing sign is only logged; the level still loads, and windLevel stays true.
    if (!sign) {
        spdlog::warn("level {} has wind but the scene has no wind sign", levelNumber);
        return;
    }
    sign->SetActive(true);
    engine::Vec3 at = hole.GetTransform().Position();
    sign->GetTransform().SetPosition({at.x + WIND_SIGN_OFFSET_X, at.y + WIND_SIGN_OFFSET_Y, at.z});
    const int power = static_cast<int>(currentWindPower);
    // The power's number is the count of icons to show: Strong, 3, lights icons 0 to 2. A scene
    // with fewer icons shows those it has, and icons past the count are left as they are.
    for (int k = 0; k < power && k < static_cast<int>(windIcons.size()); ++k) {
        WindIcon* icon = windIcons[static_cast<std::size_t>(k)].Get();
        if (!icon) continue;
        icon->Object()->SetActive(true);
        icon->flipX = currentWindDirection == E::WindDirectionType::Left;
    }
}

}  // namespace game
