#pragma once
// Picking the level node under a point of the map. Box2D's ray casts never report a shape
// that contains the ray's start, so "the node under the pointer" is a point query on the
// nodes' layer.
#include <cstdint>
#include <string_view>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {
class PhysicsWorld;
}

namespace game {

class UILevelItem;

inline constexpr std::string_view LEVEL_SELECT_BTN_LAYER = "LevelSelectBtn";
constexpr int LEVEL_SELECT_BTN_LAYER_INDEX = 13;

inline void DefineLevelSelectLayers(engine::LayerTable& layers) {
    layers.Define(LEVEL_SELECT_BTN_LAYER_INDEX, std::string(LEVEL_SELECT_BTN_LAYER));
}

/// The level node whose collider holds the world point, on a layer of `mask`, among objects
/// on the "LevelSelectBtn" layer; null when none.
UILevelItem* PickLevelItem(const engine::PhysicsWorld& physics, engine::Vec2 worldPoint, uint32_t mask);

}  // namespace game
