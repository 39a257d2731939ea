#pragma once
// On the root of a level template: where its terrain and its placed objects live, and
// the level's wind.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/e.h"

namespace game {

class GolfLevelTerrainData : public engine::Component {
public:
    engine::Ref<engine::GameObject> terrainRoot;
    /// Parent of the objects the level data file places; markers are looked for below it.
    engine::Ref<engine::GameObject> dynamicObjectsRoot;
    E::WindDirectionType windDirectionType = E::WindDirectionType::None;
    E::WindPower windPower = E::WindPower::None;
};

}  // namespace game
