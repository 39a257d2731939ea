#pragma once
// The record types the engine's own modules understand in templates:
//  - physics: "Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "PolygonCollider2D",
//    "ChainCollider2D", "EdgeCollider2D";
//  - drawing, kept as data until the renderer acts on it: "SpriteShape".
#include <functional>
#include <string_view>

#include "engine/resources/component_registry.h"

namespace engine {

/// Names a template may give a shape's colour besides "#RRGGBB": the game's colour roles.
using ColorNameCheck = std::function<bool(std::string_view name)>;

/// `isColorName` is asked about every colour name of a "SpriteShape"; without it only hex
/// colours pass.
void RegisterEngineRecords(ComponentRegistry& registry, ColorNameCheck isColorName = {});

}  // namespace engine
