#pragma once
// The record types the engine's own modules understand in templates:
//  - physics: "Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "PolygonCollider2D",
//    "ChainCollider2D", "EdgeCollider2D";
//  - drawing, kept as data until the renderer acts on it: "SpriteShape".
#include "engine/resources/component_registry.h"

namespace engine {

void RegisterEngineRecords(ComponentRegistry& registry);

}  // namespace engine
