#pragma once
// The level data file: the movable objects of a level (tee, hole, camera limits,
// obstacles, decorations) with their transforms under the level's dynamic-objects root.
//
//   {"dynamicObjectDatas": [{"objectType": 1, "prefabName": "StartPoint",
//     "localPosition": {"x": -14, "y": -2.5, "z": 0}, "localScale": {...},
//     "localEulerAngles": {...}, "childTranformInfos": [{...}, ...]}]}
//
// "childTranformInfos" may be missing or empty; otherwise it holds three vectors per child
// of the object's template: local position, local scale, local rotation.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/resources/result.h"
#include "game/core/e.h"

namespace engine {
class Transform;
}

namespace game {

constexpr std::size_t MAX_DYNAMIC_OBJECTS = 2000;
constexpr std::size_t MAX_CHILD_TRANSFORM_INFOS = 3 * 256;

struct DynamicObjectData {
    E::DynamicObjectType objectType = E::DynamicObjectType::None;
    std::string prefabName;
    engine::Vec3 localPosition{};
    engine::Vec3 localScale{1, 1, 1};
    engine::Vec3 localEulerAngles{};
    /// Absent, or three entries per child: position, scale, rotation (degrees).
    std::optional<std::vector<engine::Vec3>> childTranformInfos;

    DynamicObjectData() = default;
    /// The record of a placed object, for authoring level files; with children, their
    /// current local transforms are stored in order.
    DynamicObjectData(E::DynamicObjectType objectType, std::string prefabName, engine::Vec3 localPosition,
                      engine::Vec3 localScale, engine::Vec3 localEulerAngles,
                      std::span<engine::Transform* const> childs = {});
};

struct DynamicObjectDatas {
    std::vector<DynamicObjectData> dynamicObjectDatas;
};

/// Maps level data text to its records, checking every value; `source` names the file in
/// messages. Never throws.
engine::Result<DynamicObjectDatas> ParseDynamicObjectDatas(std::string_view text, const std::string& source);

/// The file form of the records (what ParseDynamicObjectDatas reads back).
nlohmann::ordered_json ToJson(const DynamicObjectDatas& datas);

/// Empty when `prefabName` names a template under "MapItems/" without leaving it.
std::string CheckPrefabName(std::string_view prefabName);

}  // namespace game
