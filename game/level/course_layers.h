#pragma once
// The physics layers a course uses, by the names the rules know them by.
#include "engine/core/layers.h"
#include "game/core/game_constants.h"

namespace game {

constexpr int TERRAIN_LAYER_INDEX = 8;
constexpr int HOLE_LAYER_INDEX = 9;
constexpr int WATER_LAYER_INDEX = 10;
constexpr int WIND_LAYER_INDEX = 11;

inline void DefineCourseLayers(engine::LayerTable& layers) {
    layers.Define(TERRAIN_LAYER_INDEX, std::string(GameConstants::TERRAIN_LAYER));
    layers.Define(HOLE_LAYER_INDEX, std::string(GameConstants::HOLE_LAYER));
    layers.Define(WATER_LAYER_INDEX, std::string(GameConstants::WATER_LAYER));
    layers.Define(WIND_LAYER_INDEX, std::string(GameConstants::WIND_LAYER));
}

}  // namespace game
